#pragma once
// The developer scenes, opened with --scene:
//   TestMap        plays a stage at once: BEATBOUT_TEST_MAP (a stage id, e.g. "banh-xeo-boogie"),
//                  else the first story song's stage
//   TestCharacter  one singer (BEATBOUT_TEST_CHARACTER, else "default-pl") driven by the
//                  keyboard (TestCharacterController.h)
namespace bb {

class DevScenes {
public:
    static constexpr const char* kTestMap = "TestMap";
    static constexpr const char* kTestCharacter = "TestCharacter";
    static void Register();
};

}  // namespace bb
