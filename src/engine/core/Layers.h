#pragma once
// Layer names (0..31). Physics keeps the collision matrix between them.
#include <string>

namespace engine {

class Layers {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unnamed
    static void Define(int layer, const std::string& name);
};

}  // namespace engine
