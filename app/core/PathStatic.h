#pragma once
// Built-in resource paths (relative to the resource root, no extension) and the disk-cache folders under
// the persistent data folder.
#include <string>

struct PathStatic {
    struct Resources {
        static inline const std::string TEXTASSET = "TextAsset/";
        static inline const std::string CONFIG = "ConfigObject/";
        static inline const std::string NATIVESCENECONFIG = CONFIG + "NativeSceneConfig";
        static inline const std::string LOCALDATACONFIG = CONFIG + "LocalDataConfig";
        static inline const std::string RASTERTYPECONFIG = CONFIG + "RasterTypeConfig";
        static inline const std::string RASTERCONFIG = CONFIG + "RasterCategoryConfig";
        static inline const std::string OLDALLRASTERDATA = TEXTASSET + "OldAllRasterData";
        static inline const std::string ChangeNickname = TEXTASSET + "ChangeNickname";
    };

    /// Computed once, by Compute(), from the platform's persistent data folder.
    struct PersistentDataPath {
        static inline std::string PERSISTENTDATA;
        static inline std::string DATAPACKET;
        static inline std::string ASSETBUNDLE;
        static inline std::string VIDEOFILE;
        static inline std::string AUDIOFILE;
        static inline std::string TEXTUREFILE;
        static inline std::string TEXTFILE;
        static inline std::string OTHERFILE;

        /// Sets every folder from `persistentDataFolder` (may be empty when the platform has none).
        static void Compute(const std::string& persistentDataFolder);
    };
};
