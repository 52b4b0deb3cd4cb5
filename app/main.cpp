// Quorlane: start-up runs in a fixed order; the register is released when the loop ends.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "client_register.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle(QStringLiteral("Quorlane"));
    Application->CreateForm(Form1);  // seeds the register and fills the list
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
    const int status = Application->Run();
    Clients.Clear();
    return status;
}
