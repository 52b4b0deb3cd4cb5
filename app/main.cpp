// Quorlane: start-up runs in a fixed order; the register is released when the loop ends.

#include "client_register.h"
#include "start_up.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StartUp();
    const int status = Application->Run();
    Clients.Clear();
    return status;
}
