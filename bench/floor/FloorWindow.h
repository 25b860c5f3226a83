#pragma once

// The toolkit floor's window: the least a Qt Widgets program does to show one like the quiz's.
// A top-level widget with the quiz window's flags and fixed 400x300 size, pictures that decode
// their JPEG from a resource at their first paint and draw it, and bold text labels above
// them. Nothing else: no icon, no centring, no mouse routing, no text conversion.

#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QMouseEvent;

class FloorPicture : public QWidget {
public:
    FloorPicture(QWidget* parent, const QString& resource);

    bool IsDecoded() const { return image_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString resource_;
    std::optional<QImage> image_;
};

class FloorWindow : public QWidget {
public:
    // pictures: how many full-size pictures (all of the same JPEG), one shown at a time;
    // labels: how many bold labels.
    FloorWindow(int pictures, int labels);

    const std::vector<FloorPicture*>& Pictures() const { return pictures_; }
    FloorPicture* ShownPicture() const { return pictures_[size_t(shown_)]; }

    // What a click does in the quiz, at its least: show the next picture in place of the one
    // shown and give every label a new text.
    void Swap();

protected:
    // A release anywhere swaps, as an answer's click does in the quiz.
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<FloorPicture*> pictures_;
    std::vector<QLabel*> labels_;
    int shown_ = 0;
    int round_ = 0;
};
