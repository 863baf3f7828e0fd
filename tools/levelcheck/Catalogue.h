#pragma once
// The levels the default data names, in play order, with where each is named (for error lines).
#include <string>
#include <vector>

namespace levelcheck {

struct CatalogueEntry {
    /// Resource path: "Game/Normal/Chapter_1/Level_1", "Game/HurryUp/Level_3".
    std::string resource;
    /// Where the name stands in the default data: "GameNormal.Chapters[0].Levels[2].Name".
    std::string jsonPath;
    /// True for story levels (played in the story scene).
    bool story = false;
    /// The store in the default data that names it ("GameNormal", "GameHurryUp", ...) and its place in
    /// that store's play order (story levels counted across chapters).
    std::string store;
    int index = 0;
};

struct Catalogue {
    std::vector<CatalogueEntry> levels;
    /// Problems reading the data, each naming the file and JSON path.
    std::vector<std::string> errors;
};

/// Reads <assetDir>/data/GameDefault.json.
Catalogue ReadCatalogue(const std::string& assetDir);

/// Sorts resource paths so that Level_2 comes before Level_10.
void NaturalSort(std::vector<std::string>& names);

} // namespace levelcheck
