#pragma once
// Interface shortcuts shared by the screens.
namespace bb {

class UiUtil {
public:
    UiUtil() = delete;
    // Opens the app's page in the store.
    static void OpenStore();
};

}  // namespace bb
