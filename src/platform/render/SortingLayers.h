// The sorting layers sprites are drawn by, back to front, read from the resource
// "config/sorting_layers" when the engine starts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eg {

class Resources;

/// An ordered list of distinct layer names that always holds "Default", where a sprite on an
/// unknown layer is drawn.
class SortingLayers {
  public:
    /// The resource file: a JSON object whose "layers" lists the names back to front.
    static constexpr const char* kResource = "config/sorting_layers";

    /// "Default" alone: what a missing or broken file leaves.
    SortingLayers();
    /// The list of `resources`' file. A missing file, one that does not parse, or a list that is
    /// not distinct non-empty names including "Default" logs one error naming the file and gives
    /// "Default" alone, so every sprite still draws, ordered by its order in layer.
    static SortingLayers Read(Resources& resources);

    const std::vector<std::string>& names() const { return names_; }
    /// Position of `name` in names(). An unknown name gives the position of "Default" (and
    /// `known` = false).
    int index(std::string_view name, bool* known = nullptr) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace eg
