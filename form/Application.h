#pragma once

#include "FormDescription.h"
#include "Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QApplication;

// Who the program is to the desktop; the layer is told this by the program's entry and knows
// nothing of it otherwise.
struct TProgramIdentity {
    // The program's name: its argv[0], the window class (WM_CLASS) that a desktop entry
    // matches, and the prefix of every message it prints.
    std::string_view Name;
    // The reverse-DNS id of its desktop entry, by which Wayland shells match its window.
    std::string_view DesktopFileName;
    // The resource (":/...") of its icon.
    std::string_view IconResource;
};

// The application object: sets up the toolkit, names the program to the desktop, owns the
// main window and runs the event loop.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets up the toolkit on the desktop's display for the program named by identity, with
    // nothing from the command line; on a Wayland desktop that leaves title bars to the program,
    // on that desktop's X server (Platform.h). With no display to reach it prints one line and
    // ends the program with exit code 1. A missing icon is reported once, and the program goes on.
    void Initialize(const TProgramIdentity& identity);

    // The title names the running program to the desktop (the name of its task-bar entry); it
    // does not change the window's caption.
    void SetTitle(std::string_view title);
    const AnsiString& Title() const { return title_; }

    // Creates a form from its stored description; the first one created is the main window.
    template <class T>
    void CreateForm(T*& reference)
    {
        ::CreateForm(reference);
        if (!mainForm_) {
            mainForm_.reset(reference);
            forgetMainForm_ = [&reference] { reference = nullptr; };
            ApplyTitle();
        }
    }

    // Shows the main window and dispatches events until it is closed; then frees it. On Qt's
    // Wayland platform before Qt 6.5, whose teardown of a window can abort, a close ends the
    // program there instead, with exit code 0 (Application.cpp).
    void Run();

private:
    void ApplyTitle();

    AnsiString title_;
    // The toolkit keeps argc and argv for its whole life, so they outlive it here: the name,
    // and the platform where the layer chooses one.
    std::string programName_;
    std::string platformOption_ = "-platform";
    std::string platform_;
    int argc_ = 1;
    char* argv_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TForm> mainForm_;
    std::function<void()> forgetMainForm_;
};
