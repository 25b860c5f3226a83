#include "Control.h"

TControl::TControl(QWidget* parent, std::string_view name) : QWidget(parent), name_(name)
{
    setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}
