#include "app/loaders/LoadTextureUrl.h"

#include "app/loaders/LoaderTips.h"
#include "app/net/HttpWeb.h"
#include "app/core/OtherTool.h"
#include "engine/assets/Image.h"
#include "engine/ui/UiImage.h"

#include <fstream>
#include <iterator>

namespace {
/// A cached picture file as a texture. A file that cannot be read or decoded still gives a texture (an
/// empty 2 x 2 one): a cached file is trusted, and the loader shows what it got.
lt::TexturePtr TextureFromFile(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lt::Image image = lt::decodeImage(bytes.data(), bytes.size());
    if (image.empty()) {
        lt::logger().warning("图片文件无法解码:" + path);
        image = lt::Image(2, 2);
    }
    return std::make_shared<lt::Texture>(std::move(image), name);
}
} // namespace

void LoadTextureUrl::describe(lt::TypeBuilder<LoadTextureUrl>& t) {
    t.field("SuccessObj", &LoadTextureUrl::SuccessObj)
        .field("FailObj", &LoadTextureUrl::FailObj)
        .field("LoadObj", &LoadTextureUrl::LoadObj);
    t.method("ResetLoadImage", &LoadTextureUrl::ResetLoadImage);
}

void LoadTextureUrl::LoadImage(const std::string& name, const std::string& url) {
    _texturename = name;
    _textureurl = url;
    if (url.empty()) {
        TipEmptyUrl("图片", name);
        return;
    }
    SetShown(LoadObj.get(), true);
    SetShown(FailObj.get(), false);
    SetShown(SuccessObj.get(), false);

    _manager = TextureDataManager::GetInstance();
    if (lt::TexturePtr cached = _manager->GetTexture(url)) {
        Show(cached, url);
        return;
    }
    std::string savePath;
    if (OtherTool::IsFileExists(url, DownloadFileType::TEXTUREFILE, savePath)) {
        Show(TextureFromFile(savePath, name), url);
        return;
    }
    // Loads are not cancelled: a reply arriving after a newer load still acts on the objects, but it is
    // cached under the URL it was fetched for.
    lt::Handle<LoadTextureUrl> self(this);
    auto config = std::make_shared<HttpFromConfig>(
        name, url, savePath,
        [self, url](HttpFromConfig& c) {
            if (!self) return;
            if (c.Texture2D) self->Show(c.Texture2D, url);
            else self->TextureSuccess(c);
        },
        [self](HttpFromConfig& c) {
            if (self) self->TextureFail(c);
        });
    HttpWeb::GetTextureDate(config);
}

void LoadTextureUrl::ResetLoadImage() {
    SetShown(FailObj.get(), false);
    LoadImage(_texturename, _textureurl);
}

void LoadTextureUrl::TextureSuccess(const lt::TexturePtr& texture2D) { Show(texture2D, _textureurl); }

void LoadTextureUrl::TextureSuccess(HttpFromConfig& config) {
    // A finished reply that is not a picture (an error page, a damaged file) is not a success: showing an
    // empty picture would leave the user no retry.
    if (!config.Texture2D) {
        lt::logger().error(config.Name + "\n图片数据无法解码:" + config.Url);
        TextureFail(config);
        return;
    }
    Show(config.Texture2D, _textureurl);
}

void LoadTextureUrl::TextureFail(HttpFromConfig&) {
    SetShown(LoadObj.get(), false);
    SetShown(FailObj.get(), true);
}

void LoadTextureUrl::Show(const lt::TexturePtr& texture, const std::string& url) {
    SetShown(LoadObj.get(), false);
    SetShown(SuccessObj.get(), true);
    if (SuccessObj)
        if (auto* image = SuccessObj->getComponent<lt::UiImage>())
            image->sprite = lt::Sprite::fromTexture(texture, 100.f, {0.5f, 0.5f});
    if (!_manager) _manager = TextureDataManager::GetInstance();
    if (!_manager->ContainsKey(url)) _manager->AddTexture(url, texture);
}
