#include "beep.h"

#include <QApplication>

BeepNotifier& Beeps()
{
    static BeepNotifier notifier;
    return notifier;
}

void Beep()
{
    QApplication::beep();
    emit Beeps().beeped();
}
