// Opens the Kornbel window and runs until it is closed.
#include <QApplication>

#include "form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Kornbel::Form1 form;
    form.show();
    app.exec();
    return 0;
}
