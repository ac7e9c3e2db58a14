#pragma once
// Held by a command that opens a module, fills a template or runs the full diagnosis, for as
// long as it runs. Window events are processed during a fill, so a second such command can be
// started meanwhile; it finds the engine taken and must return at once without touching the
// working files, the documents, the rule connection or the result cache.

namespace corvanta {

class EngineContext;

class EngineBusy
{
public:
    explicit EngineBusy(EngineContext &ctx);
    ~EngineBusy();
    EngineBusy(const EngineBusy &) = delete;
    EngineBusy &operator=(const EngineBusy &) = delete;

    // False when another command held the engine already; this one must not run.
    bool acquired() const { return mAcquired; }

private:
    EngineContext &mCtx;
    bool mAcquired;
};

}  // namespace corvanta
