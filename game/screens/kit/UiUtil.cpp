/*
 * Passes the app's store link constant to the engine's store review service.
 */
#include "game/screens/kit/UiUtil.h"

#include "engine/sdk/platform/StoreReview.h"
#include "game/state/common/AppConstants.h"

namespace bb {

void UiUtil::OpenStore() { eng::StoreReview::Instance().OpenStorePage(AppConstants::STORE_LINK); }

}  // namespace bb
