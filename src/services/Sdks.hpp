#pragma once

#include <memory>

#include "engine/Debug.hpp"
#include "services/Ads.hpp"
#include "services/ShareSheet.hpp"
#include "services/Steam.hpp"

namespace svc {

// The outside SDKs one launch talks to. Shared pointers, so that the object holding them stays copyable.
struct Sdks {
    std::shared_ptr<Ads> ads;
    std::shared_ptr<SteamClient> steam;
    std::shared_ptr<ShareSheet> share;

    static Sdks desktop(eng::DebugLog* log) {
        return {std::make_shared<DesktopAds>(), std::make_shared<NoSteam>(),
                std::make_shared<DesktopShareSheet>(log)};
    }
};

}  // namespace svc
