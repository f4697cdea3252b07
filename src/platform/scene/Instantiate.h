// Building object trees from templates and copying live objects.
//
// Template node form:
//   {"name": "btn", "active": true, "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0]},
//    "components": [{"type": "Image", "sprite": "Local/UI/btn", ...}],
//    "children": [node, {"template": "Init/hp", "name": "hp", ...overrides of the nested root}]}
// Instantiation builds the whole tree, sets the fields, resolves references, then wakes every
// component in tree order (and enables the active ones) before it returns.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/resources/Assets.h"
#include "platform/scene/Object.h"

namespace eg {

/// Builds the template's tree under parent (null: a root). Null with an error for a null template.
Object* instantiate(const std::shared_ptr<Template>& tmpl, Object* parent = nullptr);
/// Same, placing the new root at a world position.
Object* instantiate(const std::shared_ptr<Template>& tmpl, Object* parent, Vec3 worldPosition);
/// Builds a tree from a template node; `label` names it in error messages.
Object* instantiateNode(const nlohmann::json& node, Object* parent, const std::string& label);
/// Builds a scene's root objects; all are built before any wakes, so a root can refer to another
/// through an absolute reference ("/Root/child").
void instantiateSceneRoots(const nlohmann::json& nodes, const std::string& label);
/// Copies a live object (a template's root or any object inside a template) by rebuilding it from
/// the template node it came from, with its current name, active flag and transform; references
/// inside the copy point into the copy. Null, with an error, for an object built in code.
Object* cloneObject(Object& live, Object* parent);

}  // namespace eg
