#pragma once
// The Edit Country dialog (being built: this holds only what the main window calls).

#include "form.h"

class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    void LoadSelectedClient();
};

extern TForm3* Form3;
