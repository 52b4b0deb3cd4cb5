#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : TForm(parent)
{
    setToolWindow(true);
    resize(263, 328);
    setWindowTitle(QStringLiteral("Edit Country"));
    FinishFormDescription();
}

void TForm3::LoadSelectedClient() {}
