#pragma once

// Helpers shared by the in-process benchmarks.
// A clock, the process's resident memory, a round trip to the X server, a watcher that notes
// every paint of chosen widgets, the way a click is delivered and waited for, and the
// statistics printed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

// Under callgrind, instructions are counted only inside measured clicks (run it with
// --collect-atstart=no); natively these requests cost a few instructions and do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_TOGGLE_COLLECT() ((void)0)
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Bench {

inline double NowMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Memory {
    long hwmKib = -1; // VmHWM: the peak resident set so far
    long rssKib = -1; // VmRSS: the resident set now
};

inline Memory ReadMemory()
{
    Memory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            m.hwmKib = std::atol(line.c_str() + 6);
        else if (line.rfind("VmRSS:", 0) == 0)
            m.rssKib = std::atol(line.c_str() + 6);
    }
    return m;
}

// On X11, waits until the X server has carried out every request sent so far, so that a
// frame the toolkit flushed is on the screen, not just in a socket buffer. Elsewhere (the
// offscreen platform) the flush itself is the end of the frame.
inline void RoundTrip()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* connection = x11->connection();
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

inline bool OnX11()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>() != nullptr;
}

// Counts the paint events each watched widget receives. It sees an event before the widget
// does, so a check made here runs before the widget draws.
class PaintWatcher : public QObject {
public:
    // Called at a watched widget's first paint event, before the widget handles it.
    std::function<void(QWidget*)> OnFirstPaint;

    void Watch(QWidget* widget)
    {
        counts_[widget] = 0;
        widget->installEventFilter(this);
    }
    int Count(QWidget* widget) const
    {
        const auto it = counts_.find(widget);
        return it == counts_.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(object);
            if (counts_[widget]++ == 0 && OnFirstPaint)
                OnFirstPaint(widget);
        }
        return false;
    }

private:
    std::map<QWidget*, int> counts_;
};

// Delivers events until done() holds, without sleeping: the toolkit may post its repaint or
// run it from a short timer, and either must be seen as soon as it happens. False after
// timeoutMs.
inline bool ProcessUntil(const std::function<bool()>& done, double timeoutMs = 5000)
{
    const double end = NowMs() + timeoutMs;
    while (!done()) {
        if (NowMs() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Delivers every event that comes within ms milliseconds, then waits for the X server.
inline void Settle(double ms)
{
    const double end = NowMs() + ms;
    while (NowMs() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    RoundTrip();
}

// One measured click: the button is pressed and everything that follows the press (a
// label turning red) is drawn off the clock; the clock then runs from the release, which
// makes the click, until the picture that is shown afterwards has been painted, the frame
// flushed, and the X server has carried it out. Returns the milliseconds, or a negative
// number when the frame did not come. shownAfter names the picture to wait for once the
// release has been handled.
// Whether the instructions of measured clicks are counted (see BENCH_TOGGLE_COLLECT): off for
// warm-up clicks.
inline bool gCountClicks = true;

inline double TimedClick(QWindow* window, QPoint at, PaintWatcher& watcher, const std::vector<QWidget*>& pictures,
                         const std::function<QWidget*()>& shownAfter)
{
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    Settle(12);
    std::map<QWidget*, int> before;
    for (QWidget* p : pictures)
        before[p] = watcher.Count(p);
    const bool count = gCountClicks;
    if (count)
        BENCH_TOGGLE_COLLECT();
    const double start = NowMs();
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    QWidget* target = shownAfter();
    const bool painted = target && ProcessUntil([&] { return watcher.Count(target) > before[target]; });
    RoundTrip();
    const double ms = NowMs() - start;
    if (count)
        BENCH_TOGGLE_COLLECT();
    return painted ? ms : -1;
}

struct Stats {
    size_t count = 0;
    double min = 0, median = 0, p99 = 0, max = 0;
};

// Nearest-rank percentiles.
inline Stats Summarise(std::vector<double> values)
{
    Stats s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    auto rank = [&](double q) {
        const size_t index = size_t(std::ceil(q * double(values.size())));
        return values[std::clamp<size_t>(index, 1, values.size()) - 1];
    };
    s.count = values.size();
    s.min = values.front();
    s.median = rank(0.5);
    s.p99 = rank(0.99);
    s.max = values.back();
    return s;
}

inline void PrintStats(const char* prefix, const Stats& s)
{
    std::printf("%s_count=%zu %s_min_ms=%.3f %s_median_ms=%.3f %s_p99_ms=%.3f %s_max_ms=%.3f\n", prefix, s.count,
                prefix, s.min, prefix, s.median, prefix, s.p99, prefix, s.max);
}

inline std::string PlatformName()
{
    return QGuiApplication::platformName().toStdString();
}

} // namespace Bench
