// Benchmark of the toolkit floor's click and of the floor's peak memory.
// It times swapping one picture for another and setting four label texts, from the mouse
// release to the painted frame.
//   qtfloor_clicks [--clicks N] [--warm-clicks N]
// Warm clicks come first and are measured not at all (for counting a click's instructions
// under callgrind once both pictures are decoded).

#include "BenchSupport.h"
#include "FloorWindow.h"

#include <QApplication>

#include <cstring>

int main(int argc, char** argv)
{
    int clicks = 400;
    int warmClicks = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--clicks") == 0 && i + 1 < argc)
            clicks = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--warm-clicks") == 0 && i + 1 < argc)
            warmClicks = std::atoi(argv[++i]);
    }
    QApplication app(argc, argv);

    FloorWindow window(2, 4);
    Bench::PaintWatcher watcher;
    std::vector<QWidget*> pictures;
    for (FloorPicture* p : window.Pictures()) {
        watcher.Watch(p);
        pictures.push_back(p);
    }
    window.show();
    if (!Bench::ProcessUntil([&] { return watcher.Count(window.ShownPicture()) > 0; })) {
        std::fprintf(stderr, "qtfloor_clicks: the window was never painted\n");
        return 1;
    }
    Bench::RoundTrip();
    const Bench::Memory firstPaint = Bench::ReadMemory();
    Bench::Settle(200);

    std::vector<double> times;
    QWindow* handle = window.windowHandle();
    for (int i = 0; i < warmClicks + clicks; ++i) {
        Bench::gCountClicks = i >= warmClicks;
        // A little to the side each time, as a person's clicks are.
        const QPoint at(100 + (i % 4) * 50, 150);
        const double ms = Bench::TimedClick(handle, at, watcher, pictures, [&] { return window.ShownPicture(); });
        if (ms < 0) {
            std::fprintf(stderr, "qtfloor_clicks: click %d painted no frame\n", i + 1);
            return 1;
        }
        if (i >= warmClicks)
            times.push_back(ms);
    }
    const Bench::Memory end = Bench::ReadMemory();
    std::printf("floor platform=%s\n", Bench::PlatformName().c_str());
    Bench::PrintStats("floor_swap", Bench::Summarise(times));
    std::printf("floor hwm_first_paint_kib=%ld rss_first_paint_kib=%ld hwm_end_kib=%ld rss_end_kib=%ld\n",
                firstPaint.hwmKib, firstPaint.rssKib, end.hwmKib, end.rssKib);
    return 0;
}
