#pragma once
// The application object: titles the program "Corvanta" and catches every exception that an
// event handler lets escape, showing it in the default error report instead of letting it
// cross the event loop.

#include <QApplication>

namespace corvanta {

class CorvantaApplication : public QApplication
{
    Q_OBJECT
public:
    // The application title: the application's name and the caption of its error report.
    static constexpr const char *kTitle = "Corvanta";

    CorvantaApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

}  // namespace corvanta
