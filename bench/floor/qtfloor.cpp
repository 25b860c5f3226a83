// The toolkit floor's program, which the start-up probe times beside the quiz.
// One window with one picture and one bold label, shown until it is closed.

#include "FloorWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FloorWindow window(1, 1);
    window.show();
    return QApplication::exec();
}
