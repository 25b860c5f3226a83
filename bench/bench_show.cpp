// How long the UI thread is kept busy while the quiz's window is shown, measured inside the
// process: from the call that shows the real window, created as the program creates it, to its
// first paint, the event loop runs as in the program, and every stretch during which it does not
// wait for events (from waking to going back to sleep) is timed. The longest stretch is what a
// player would feel as a stall; the show call itself is timed too, and the whole way to the
// paint. One line of key=value figures.
//   bench_show

#include "Application.h"
#include "BenchSupport.h"
#include "ProgramIdentity.h"
#include "Texts.h"
#include "Unit1.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

int main()
{
    TApplication Application;
    Application.Initialize(kProgramIdentity);
    Application.SetTitle(Texts::Title);
    Application.CreateForm(MainForm);

    Bench::PaintWatcher watcher;
    watcher.Watch(MainForm->FonImage);
    QEventLoop loop;
    double busySince = -1, longest = 0, shown = -1, showCall = 0, painted = -1;
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] {
        if (busySince < 0)
            busySince = Bench::NowMs();
    });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (busySince >= 0 && shown >= 0)
            longest = std::max(longest, Bench::NowMs() - busySince);
        busySince = -1;
    });
    watcher.OnFirstPaint = [&](QWidget*) {
        painted = Bench::NowMs();
        loop.quit();
    };
    QTimer::singleShot(0, [&] {
        shown = busySince = Bench::NowMs();
        MainForm->show();
        showCall = Bench::NowMs() - shown;
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (painted < 0) {
        std::fprintf(stderr, "bench_show: the window was never painted\n");
        return 1;
    }
    // The stretch that ends in the paint is still open.
    if (busySince >= 0)
        longest = std::max(longest, painted - busySince);
    std::printf("longest_busy_ms=%.3f show_call_ms=%.3f show_to_paint_ms=%.3f\n", longest, showCall,
                painted - shown);
    return 0;
}
