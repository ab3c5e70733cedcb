#pragma once
// Shows a picture from the content server on the image of SuccessObj: the memory cache first, then the
// disk cache, then the network (whose reply also fills the disk cache). LoadObj is shown while loading,
// FailObj when the picture cannot be had; its retry button calls ResetLoadImage.
#include "app/loaders/TextureDataManager.h"
#include "app/net/HttpFromConfig.h"
#include "engine/core/Engine.h"

#include <string>

class LoadTextureUrl : public lt::Component {
public:
    lt::Handle<lt::SceneObject> SuccessObj;
    lt::Handle<lt::SceneObject> FailObj;
    lt::Handle<lt::SceneObject> LoadObj;

    /// Loads `url` (labelled `name` in logs and tips); an empty URL only shows a tip.
    void LoadImage(const std::string& name, const std::string& url);
    /// Hides FailObj and loads the last label and URL again.
    void ResetLoadImage();
    /// The URL of the last load.
    const std::string& ImgUrl() const { return _textureurl; }

    /// Shows `texture2D` on SuccessObj's image and caches it under the current URL.
    void TextureSuccess(const lt::TexturePtr& texture2D);
    /// The network reply: its picture, or the failure state when the reply was not a picture.
    void TextureSuccess(HttpFromConfig& config);
    void TextureFail(HttpFromConfig& config);

    static void describe(lt::TypeBuilder<LoadTextureUrl>& t);

private:
    void Show(const lt::TexturePtr& texture, const std::string& url);

    TextureDataManager* _manager = nullptr;
    std::string _textureurl;
    std::string _texturename;
};
