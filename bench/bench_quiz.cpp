// Benchmark of the quiz's clicks, memory and decoding, measured inside the process.
// The real window, created as the program creates it, is played through whole quizzes with
// clicks delivered through Qt's normal input path. It fails when a picture is decoded twice,
// or before it is first drawn.
//   bench_quiz [--quizzes N] [--warm-quizzes N] [--seed S] [--interleave-floor]
// Warm quizzes are played first and measured not at all, so that every picture is decoded
// before the measured ones (for counting a repeated click's instructions under callgrind).
// With --interleave-floor the toolkit floor's window is shown too, and every measured answer
// is followed by one swap of the floor's, so that both are timed under the same load of the
// machine from moment to moment; the memory figures of such a run include the floor's window.
// At the end it times the decoding of one picture, as stored and at twice the size, apart
// from the window.

#include "Application.h"
#include "BenchSupport.h"
#include "FloorWindow.h"
#include "JpegImage.h"
#include "ProgramIdentity.h"
#include "QuizControls.h"
#include "Texts.h"
#include "Unit1.h"

#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv)
{
    int quizzes = 12;
    int warmQuizzes = 0;
    unsigned seed = 1;
    bool interleaveFloor = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--interleave-floor") == 0)
            interleaveFloor = true;
        else if (std::strcmp(argv[i], "--quizzes") == 0 && i + 1 < argc)
            quizzes = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--warm-quizzes") == 0 && i + 1 < argc)
            warmQuizzes = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = unsigned(std::atol(argv[++i]));
    }

    // As the program's entry does, up to running the event loop, which the benchmark drives.
    TApplication Application;
    Application.Initialize(kProgramIdentity);
    Application.SetTitle(Texts::Title);
    Application.CreateForm(MainForm);
    RandomizeForTesting(seed);

    // Of a picture control, how many of its two pictures (as stored, at twice the size) are decoded.
    auto decodedOf = [](TImage* image) {
        return int(image->Picture().IsDecoded()) + int(image->FinePicture() && image->FinePicture()->IsDecoded());
    };

    std::vector<std::string> problems;
    Bench::PaintWatcher watcher;
    std::vector<QWidget*> pictures;
    watcher.OnFirstPaint = [&](QWidget* widget) {
        // The floor's pictures, when its window is shown too, are watched only for their paints.
        auto* image = dynamic_cast<TImage*>(widget);
        if (image && decodedOf(image) > 0)
            problems.push_back(image->Name() + " was decoded before it was first drawn");
    };
    for (TImage* image : QuizControls::Pictures()) {
        watcher.Watch(image);
        pictures.push_back(image);
    }
    auto checkDecodes = [&](const std::string& when) {
        int decoded = 0;
        for (TImage* image : QuizControls::Pictures()) {
            if (decodedOf(image) == 0)
                continue;
            decoded += decodedOf(image);
            if (watcher.Count(image) == 0)
                problems.push_back(image->Name() + " is decoded but was never drawn, " + when);
        }
        if (TJPEGImage::DecodeCount() != decoded)
            problems.push_back(std::to_string(TJPEGImage::DecodeCount()) + " decodes for " + std::to_string(decoded)
                               + " decoded pictures, " + when);
    };

    MainForm->show();
    if (!Bench::ProcessUntil([&] { return watcher.Count(MainForm->FonImage) > 0; })) {
        std::fprintf(stderr, "bench_quiz: the window was never painted\n");
        return 1;
    }
    Bench::RoundTrip();
    const Bench::Memory firstPaint = Bench::ReadMemory();
    const int decodesAtFirstPaint = TJPEGImage::DecodeCount();
    checkDecodes("at the first paint");
    Bench::Settle(200);

    // The floor's window, away from the quiz's (which is centred), so that neither hides the other.
    std::unique_ptr<FloorWindow> floorWindow;
    std::vector<QWidget*> floorPictures;
    std::vector<double> floorTimes;
    std::vector<double> pairRatios; // each answer's time over the floor swap that follows it
    int floorClicks = 0;
    if (interleaveFloor) {
        floorWindow = std::make_unique<FloorWindow>(2, 4);
        for (FloorPicture* p : floorWindow->Pictures()) {
            watcher.Watch(p);
            floorPictures.push_back(p);
        }
        floorWindow->move(0, 0);
        floorWindow->show();
        if (!Bench::ProcessUntil([&] { return watcher.Count(floorWindow->ShownPicture()) > 0; })) {
            std::fprintf(stderr, "bench_quiz: the floor's window was never painted\n");
            return 1;
        }
        Bench::Settle(200);
    }
    auto floorSwap = [&] {
        const QPoint at(100 + (floorClicks++ % 4) * 50, 150);
        return Bench::TimedClick(floorWindow->windowHandle(), at, watcher, floorPictures,
                                 [&] { return floorWindow->ShownPicture(); });
    };

    QWindow* window = MainForm->windowHandle();
    std::vector<double> repeatTimes, firstShowingTimes, resultTimes, otherTimes;
    int clickIndex = 0;
    auto click = [&](TControl* control) {
        // A little to the side each time, as a person's clicks are.
        const QPoint at = control->geometry().center() + QPoint((clickIndex++ % 3 - 1) * 30, 0);
        return Bench::TimedClick(window, at, watcher, pictures, QuizControls::ShownPicture);
    };
    int decodedWhenWarm = -1;
    for (int q = 0; q < warmQuizzes + quizzes; ++q) {
        const bool measured = q >= warmQuizzes;
        if (q == warmQuizzes)
            decodedWhenWarm = TJPEGImage::DecodeCount();
        // Under callgrind only the answers that lead to the next question are counted.
        Bench::gCountClicks = false;
        std::vector<double> ignored;
        std::vector<double>& repeat = measured ? repeatTimes : ignored;
        std::vector<double>& firstShowing = measured ? firstShowingTimes : ignored;
        std::vector<double>& results = measured ? resultTimes : ignored;
        std::vector<double>& others = measured ? otherTimes : ignored;
        const double start = click(MainForm->StartBut);
        if (start < 0) {
            std::fprintf(stderr, "bench_quiz: the start click of quiz %d painted no frame\n", q + 1);
            return 1;
        }
        others.push_back(start);
        for (int n = 1; n <= 40; ++n) {
            const int decodes = TJPEGImage::DecodeCount();
            Bench::gCountClicks = measured && n < 40;
            const double ms = click(QuizControls::Answer((n + q) % 3 + 1));
            Bench::gCountClicks = false;
            if (ms < 0) {
                std::fprintf(stderr, "bench_quiz: answer %d of quiz %d painted no frame\n", n, q + 1);
                return 1;
            }
            if (floorWindow && measured && n < 40) {
                const double swap = floorSwap();
                if (swap < 0) {
                    std::fprintf(stderr, "bench_quiz: a swap of the floor's painted no frame\n");
                    return 1;
                }
                floorTimes.push_back(swap);
                pairRatios.push_back(ms / swap);
            }
            if (n == 40)
                results.push_back(ms);
            else if (TJPEGImage::DecodeCount() > decodes)
                firstShowing.push_back(ms);
            else
                repeat.push_back(ms);
            checkDecodes("after answer " + std::to_string(n) + " of quiz " + std::to_string(q + 1));
        }
        const double again = click(MainForm->Label1);
        if (again < 0) {
            std::fprintf(stderr, "bench_quiz: the restart click of quiz %d painted no frame\n", q + 1);
            return 1;
        }
        others.push_back(again);
        checkDecodes("after restarting quiz " + std::to_string(q + 1));
    }
    const Bench::Memory end = Bench::ReadMemory();

    std::vector<double> answers = repeatTimes;
    answers.insert(answers.end(), firstShowingTimes.begin(), firstShowingTimes.end());
    int decodedPictures = 0;
    for (TImage* image : QuizControls::Pictures())
        decodedPictures += decodedOf(image);

    std::printf("quiz platform=%s quizzes=%d warm_quizzes=%d seed=%u decodes_when_warm=%d\n",
                Bench::PlatformName().c_str(), quizzes, warmQuizzes, seed, decodedWhenWarm);
    Bench::PrintStats("quiz_answer", Bench::Summarise(answers));
    Bench::PrintStats("quiz_answer_repeat", Bench::Summarise(repeatTimes));
    Bench::PrintStats("quiz_answer_first", Bench::Summarise(firstShowingTimes));
    Bench::PrintStats("quiz_last_answer", Bench::Summarise(resultTimes));
    Bench::PrintStats("quiz_start_restart", Bench::Summarise(otherTimes));
    if (floorWindow) {
        Bench::PrintStats("interleaved_floor_swap", Bench::Summarise(floorTimes));
        std::printf("interleaved pair_ratio_median=%.3f\n", Bench::Summarise(pairRatios).median);
    }
    std::printf("quiz hwm_first_paint_kib=%ld rss_first_paint_kib=%ld hwm_end_kib=%ld rss_end_kib=%ld\n",
                firstPaint.hwmKib, firstPaint.rssKib, end.hwmKib, end.rssKib);
    std::printf("quiz decodes_at_first_paint=%d decodes=%d decoded_pictures=%d problems=%zu\n", decodesAtFirstPaint,
                TJPEGImage::DecodeCount(), decodedPictures, problems.size());
    for (const std::string& p : problems)
        std::printf("problem: %s\n", p.c_str());

    // One picture decoded, each time from a fresh picture object as the window's would be: the
    // start picture as stored (400x300) and at twice the size (800x600).
    const QString stored = MainForm->FonImage->Picture().Path();
    for (int ratio : {1, 2}) {
        const QString path = ratio == 1 ? stored : TJPEGImage::PathAtRatio(stored, ratio);
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            TJPEGImage picture(path, ratio);
            const double start = Bench::NowMs();
            picture.Decoded();
            times.push_back(Bench::NowMs() - start);
        }
        Bench::PrintStats(ratio == 1 ? "decode_400x300" : "decode_800x600", Bench::Summarise(times));
    }
    return problems.empty() ? 0 : 1;
}
