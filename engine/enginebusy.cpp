#include "engine/enginebusy.h"

#include "engine/enginecontext.h"

namespace corvanta {

EngineBusy::EngineBusy(EngineContext &ctx)
    : mCtx(ctx), mAcquired(!ctx.mBusy && !ctx.mFillRunning)
{
    if (mAcquired)
        mCtx.mBusy = true;
}

EngineBusy::~EngineBusy()
{
    if (mAcquired)
        mCtx.mBusy = false;
}

}  // namespace corvanta
