#pragma once

#include "FormDescription.h"
#include "Runtime.h"

#include <functional>
#include <memory>

class QApplication;

// The application object: sets up the toolkit, names the program to the desktop, owns the
// main window and runs the event loop.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets up the toolkit on the desktop's display, with nothing from the command line. With no
    // display to reach it prints one line and ends the program with exit code 1.
    void Initialize();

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

    // Shows the main window and dispatches events until it is closed; then frees it.
    void Run();

private:
    void ApplyTitle();

    AnsiString title_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<TForm> mainForm_;
    std::function<void()> forgetMainForm_;
};
