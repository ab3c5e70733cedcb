#pragma once
// Shows an animated GIF from the content server on SuccessObj's image through a GifPlayer: the disk cache
// (the picture folder) first, else the network with a background download into the cache beside it.
#include "app/gif/GifPlayer.h"
#include "app/net/HttpFromConfig.h"
#include "engine/core/Engine.h"

#include <string>

class LoadGifUrl : public lt::Component {
public:
    lt::Handle<lt::SceneObject> SuccessObj;
    lt::Handle<lt::SceneObject> FailObj;
    lt::Handle<lt::SceneObject> LoadObj;

    /// Loads `url` and plays it at `speed` (the player's SpeedMultiplier).
    void LoadGif(const std::string& name, const std::string& url, float speed);
    /// Hides FailObj and loads the last label and URL again, at speed 1.
    void ResetLoadGif();
    void GifSuccess(HttpFromConfig& config);
    void GifFail(HttpFromConfig& config);

    const std::string& GifUrl() const { return _gifUrl; }
    /// The player this loader drives (null before a load and after the loader was disabled).
    GifPlayer* Player() const { return _player.get(); }

    /// Drops the player it took: the next load adds a fresh one.
    void onDisable() override;

    static void describe(lt::TypeBuilder<LoadGifUrl>& t);

private:
    /// The player on SuccessObj, taken (or added) at the last load's speed when none is held.
    GifPlayer* TakePlayer();

    std::string _gifUrl;
    std::string _gifName;
    lt::Handle<GifPlayer> _player;
    float speed_ = 1; // for a reply that arrives after the player was dropped
};
