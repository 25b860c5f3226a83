#include "FloorWindow.h"

#include <QFont>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const QString kPicture = QStringLiteral(":/floor/fon.jpg");

// Texts of about the lengths the quiz shows: a question, three answers and the counter.
const std::array<std::array<QString, 4>, 2> kTexts{{
    {QStringLiteral("В каком году вышел первый фильм этой серии?"), QStringLiteral("В тысяча девятьсот девяностом"),
     QStringLiteral("В тысяча девятьсот восьмидесятом"), QStringLiteral("Вопрос 12 из 40")},
    {QStringLiteral("Как зовут главного героя второго фильма?"), QStringLiteral("Его зовут Виктор Петрович"),
     QStringLiteral("Его зовут Иван Сергеевич Орлов"), QStringLiteral("Вопрос 13 из 40")},
}};

} // namespace

FloorPicture::FloorPicture(QWidget* parent, const QString& resource) : QWidget(parent), resource_(resource)
{
    setGeometry(0, 0, 400, 300);
}

void FloorPicture::paintEvent(QPaintEvent*)
{
    if (!image_) {
        QImageReader reader(resource_, "jpeg");
        image_ = reader.read();
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *image_);
}

FloorWindow::FloorWindow(int pictures, int labels)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(400, 300);
    setWindowTitle(QStringLiteral("Floor"));
    for (int i = 0; i < pictures; ++i) {
        auto* picture = new FloorPicture(this, kPicture);
        picture->setVisible(i == 0);
        pictures_.push_back(picture);
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(labels == 1 ? 32 : 13);
    for (int i = 0; i < labels; ++i) {
        auto* label = new QLabel(labels == 1 ? QStringLiteral("НАЧАТЬ") : kTexts[0][size_t(i % 4)], this);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::yellow);
        label->setPalette(palette);
        label->setGeometry(labels == 1 ? QRect(56, 144, 200, 40) : QRect(16, 20 + 60 * i, 369, 16));
        labels_.push_back(label);
    }
}

void FloorWindow::Swap()
{
    pictures_[size_t(shown_)]->hide();
    shown_ = (shown_ + 1) % int(pictures_.size());
    pictures_[size_t(shown_)]->show();
    ++round_;
    for (size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(kTexts[size_t(round_ % 2)][i % 4]);
}

void FloorWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Swap();
}
