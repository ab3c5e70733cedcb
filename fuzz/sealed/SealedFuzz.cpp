// Sealed records of the protected store are files on disk: damaged or foreign bytes (as an entry, or as
// the key file when the first input byte is odd) read as absent, never as a value and never a crash.
#include "app/account/ProtectedStore.h"
#include "fuzz/support/FuzzTemp.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const auto dir = lt::fuzz::tempFolder() / "store";
    fs::remove_all(dir);
    {
        ProtectedStore setup(dir);
        if (!setup.Set("MyUserAutomaticLogin", "{\"uid\":\"77\"}")) __builtin_trap();
    }
    const bool keyFile = size > 0 && (data[0] & 1);
    ProtectedStore store(dir);
    lt::fuzz::writeFile(keyFile ? store.KeyFile() : store.EntryFile("MyUserAutomaticLogin"), data, size);
    const auto value = store.Get("MyUserAutomaticLogin");
    // Only the real key and the real sealed bytes open; the fuzzer cannot forge a secret box.
    if (value && *value != "{\"uid\":\"77\"}") __builtin_trap();
    return 0;
}
