#pragma once
// Texts from the content server (agreement texts and the like): the disk cache first, else a GET whose
// 2xx reply also fills the cache. A failed load gives back the loader's previous text.
#include "engine/core/Engine.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>

class LoadTxtUrl : public lt::Component {
public:
    /// The text of `url`, or on failure the last text this loader produced (nothing on a fresh loader or
    /// for an empty URL, which also shows a tip).
    lt::Task<std::optional<std::string>> TxtLoading(std::string name, std::string url);

    const std::optional<std::string>& TxtData() const { return _txtData; }

    static void describe(lt::TypeBuilder<LoadTxtUrl>&) {}

private:
    std::optional<std::string> _txtData;
};
