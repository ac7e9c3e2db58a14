#pragma once
// The application's default error report: a message box captioned with the application title
// ("Corvanta"), a stop icon and the error text. Every error that no handler of its own takes
// ends here.

#include <QString>

#include <functional>

namespace corvanta {

class ErrorReport
{
public:
    using Handler = std::function<void(const QString &text)>;

    // Shows the error text (modal message box, or the installed handler).
    static void show(const QString &text);

    // Replaces the message box, for tests and batch runs; an empty handler restores the box.
    static void setHandler(Handler handler);
};

}  // namespace corvanta
