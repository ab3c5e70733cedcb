// The documents we ship write enumeration fields by their names: a number reads, but says nothing to
// whoever edits the document, and a renumbered enumeration would silently change it.
#include "tests/app/core/AppFixture.h"

#include "engine/core/EnumNames.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

void collect(const lt::TypeRegistry& types, const nlohmann::json& j, const std::string& path,
             std::vector<std::string>& found) {
    if (j.is_object()) {
        const lt::ComponentType* type = nullptr;
        if (auto t = j.find("type"); t != j.end() && t->is_string()) type = types.find(t->get<std::string>());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string at = path + "/" + it.key();
            if (type && it->is_number()) {
                if (const auto* field = type->findField(it.key()); field && field->enumNames)
                    found.push_back(at + " = " + it->dump() + " (" + field->enumNames->list() + ")");
            }
            collect(types, *it, at, found);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) collect(types, j[i], path + "/" + std::to_string(i), found);
    }
}

} // namespace

TEST_F(AppFixture, ShippedDocumentsNameTheirEnumerationValues) {
    Make(); // registers every engine module, app area and game
    const auto& types = engine().types();
    ASSERT_NE(types.find("Text"), nullptr);

    const std::filesystem::path content = std::filesystem::path(lt::test::sourceDir()) / "content";
    std::vector<std::string> found;
    int documents = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) continue; // recipes in other dialects are the content tool's concern
        ++documents;
        collect(types, doc, std::filesystem::relative(entry.path(), content).string(), found);
    }
    EXPECT_GT(documents, 0);
    for (const auto& f : found) ADD_FAILURE() << f;
}
