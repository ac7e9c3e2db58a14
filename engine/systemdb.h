#pragma once
// The connection AdoCon to the working rule database "Formats/$system", which module opening
// rewrites from each opened module file.

#include <QString>

namespace corvanta {

class EngineContext;

// Disconnects AdoCon, gives it the rule database's connection string for ctx.AppPath and
// connects it. False with *error (naming the file and the reason) when it cannot be opened;
// AdoCon is then left disconnected. Refused while a template fill runs.
bool ReconnectSystemDb(EngineContext &ctx, QString *error = nullptr);

}  // namespace corvanta
