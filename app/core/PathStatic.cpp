/*
 * Derives the cache folder paths by appending fixed names to one base folder, only filling strings
 * and creating nothing on disk.
 */
#include "app/core/PathStatic.h"

namespace {
// "{0}/{1}", as every cache path of the system is joined.
std::string Combine(const std::string& a, const std::string& b) { return a + "/" + b; }
} // namespace

// An empty base still gives non-empty results such as "/datapacket", which start at the
// file-system root.
void PathStatic::PersistentDataPath::Compute(const std::string& p) {
    PERSISTENTDATA = p;
    DATAPACKET = Combine(p, "datapacket");
    ASSETBUNDLE = Combine(p, "assetbundle");
    VIDEOFILE = Combine(p, "videofile");
    AUDIOFILE = Combine(p, "audiofile");
    TEXTUREFILE = Combine(p, "texturefile");
    TEXTFILE = Combine(p, "textfile");
    OTHERFILE = Combine(p, "otherfile");
}
