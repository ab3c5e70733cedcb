#include "app/loaders/LoadTxtUrl.h"

#include "app/loaders/LoaderTips.h"
#include "app/net/HttpWeb.h"
#include "app/core/OtherTool.h"

#include <fstream>
#include <sstream>

lt::Task<std::optional<std::string>> LoadTxtUrl::TxtLoading(std::string name, std::string url) {
    if (url.empty()) {
        TipEmptyUrl("文本", name);
        co_return std::nullopt;
    }
    std::string savePath;
    if (OtherTool::IsFileExists(url, DownloadFileType::TEXTFILE, savePath)) {
        std::ifstream in(savePath, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        _txtData = text.str();
        co_return _txtData;
    }
    // The caller may await this on its own routine while the loader's scene goes away: the loader is
    // touched again only while it exists.
    lt::Handle<LoadTxtUrl> self(this);
    auto fetched = std::make_shared<std::optional<std::string>>();
    auto config = std::make_shared<HttpFromConfig>(name, url, savePath, [self, fetched](HttpFromConfig& c) {
        *fetched = c.TextContent;
        if (self) self->_txtData = c.TextContent;
    });
    co_await HttpWeb::GetTxtDate(config);
    if (!self) co_return *fetched;
    co_return self->_txtData;
}
