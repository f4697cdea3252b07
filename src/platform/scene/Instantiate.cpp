/*
 * Turns JSON nodes into object trees in two passes. buildNode creates objects and attaches
 * components, following nested templates through buildNested, and collects each component's JSON
 * in a PendingFields list; finishBuild then sets those fields, runs the fixups and wakes the
 * roots. Between the passes the list holds raw pointers into the JSON and the objects, so the
 * documents must stay alive until finishBuild returns. Each template has its own BuildContext,
 * whose root is the object its relative references start from.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace eg {

namespace {

using json = nlohmann::json;

// Absent keys leave the object's values alone, so buildNested can call this again for overrides.
// The rectangle comes before "position" because setLocalPosition works out the anchored position
// from the anchors: in a centred 200 by 100 parent rectangle, anchor (1, 1) and position (90, 40)
// give the anchored position (-10, -10).
void readTransform(const json& node, Object& o, BuildContext& ctx) {
    if (node.contains("rect") && node["rect"].is_object()) {
        const json& r = node["rect"];
        RectData& rd = o.ensureRect();
        if (r.contains("anchorMin")) readField(r["anchorMin"], rd.anchorMin, ctx);
        if (r.contains("anchorMax")) readField(r["anchorMax"], rd.anchorMax, ctx);
        if (r.contains("anchor")) {
            readField(r["anchor"], rd.anchorMin, ctx);
            rd.anchorMax = rd.anchorMin;
        }
        if (r.contains("pivot")) readField(r["pivot"], rd.pivot, ctx);
        if (r.contains("size")) readField(r["size"], rd.sizeDelta, ctx);
        if (r.contains("pos")) {
            Vec2 p;
            readField(r["pos"], p, ctx);
            o.setAnchoredPosition(p);
        }
    }
    if (node.contains("position")) {
        Vec3 p = o.localPosition();
        readField(node["position"], p, ctx);
        o.setLocalPosition(p);
    }
    if (node.contains("rotation")) {
        Vec3 e;
        readField(node["rotation"], e, ctx);
        o.setLocalEuler(e);
    }
    if (node.contains("scale")) {
        Vec3 s{1, 1, 1};
        if (node["scale"].is_number()) {
            const float u = node["scale"].get<float>();
            s = {u, u, u};
        } else {
            readField(node["scale"], s, ctx);
        }
        o.setLocalScale(s);
    }
}

struct PendingFields {
    Component* component;
    const ComponentType* type;
    const json* fields;
};

// Builds one node (and, through nested templates, their trees) without waking anything.
Object* buildNode(const json& node, Object* parent, BuildContext& ctx, std::vector<PendingFields>& fields,
                  std::vector<std::unique_ptr<BuildContext>>& nestedContexts,
                  std::vector<std::shared_ptr<const json>>& keepAlive, const std::shared_ptr<const json>& doc,
                  int depth);

// The outer node contributes just its name, active flag and transform; components or children
// written beside "template" are not read. On null the parent goes on without this child.
Object* buildNested(const json& node, Object* parent, BuildContext& ctx, std::vector<PendingFields>& fields,
                    std::vector<std::unique_ptr<BuildContext>>& nested,
                    std::vector<std::shared_ptr<const json>>& keep,
                    const std::shared_ptr<const json>& /*outerDoc*/, int depth) {
    const std::string path = node["template"].get<std::string>();
    auto tmpl = Engine::current().resources().prefab(path);
    if (!tmpl || !tmpl->root) {
        Log::error("template \"" + ctx.templatePath + "\": nested template \"" + path + "\" is missing");
        return nullptr;
    }
    // PendingFields entries from this tree point into its document, so it is held until
    // finishBuild is done.
    keep.push_back(tmpl->root);
    // The nested tree resolves its own references from its own root.
    auto inner = std::make_unique<BuildContext>();
    inner->templatePath = path;
    BuildContext* innerCtx = inner.get();
    // The context is on the heap, so innerCtx stays good while deeper templates grow the vector.
    // Listing it before buildNode runs gives the outer-to-inner order that finishBuild relies on.
    nested.push_back(std::move(inner));
    Object* o = buildNode(*tmpl->root, parent, *innerCtx, fields, nested, keep, tmpl->root, depth + 1);
    if (!o) return nullptr;
    // Needed when the nested root is itself a template node: buildNode then fills the deeper
    // template's context and leaves this one without a root.
    innerCtx->root = o;
    // Overrides of the nested root given by the outer node.
    if (node.contains("name") && node["name"].is_string()) o->setName(node["name"].get<std::string>());
    if (node.contains("active") && node["active"].is_boolean()) o->setActive(node["active"].get<bool>());
    readTransform(node, *o, ctx);
    return o;
}

Object* buildNode(const json& node, Object* parent, BuildContext& ctx, std::vector<PendingFields>& fields,
                  std::vector<std::unique_ptr<BuildContext>>& nested,
                  std::vector<std::shared_ptr<const json>>& keep, const std::shared_ptr<const json>& doc,
                  int depth) {
    // Children and nested templates both add one to the depth. The outermost node is 0, so depth
    // 32 is still built and a template that includes itself ends at 33.
    if (depth > 32) {
        Log::error("template \"" + ctx.templatePath + "\": nested too deeply (a template includes itself?)");
        return nullptr;
    }
    if (!node.is_object()) {
        Log::error("template \"" + ctx.templatePath + "\": a node is not an object");
        return nullptr;
    }
    if (node.contains("template") && node["template"].is_string())
        return buildNested(node, parent, ctx, fields, nested, keep, doc, depth);

    auto& scene = Engine::current().scene();
    Object* o = scene.createObject(node.value("name", std::string("Object")), parent);
    // Inactive from the start, so nothing wakes before the tree is whole.
    const bool active = node.value("active", true);
    o->setActive(false);
    o->setActive(active);
    if (!ctx.root) ctx.root = o;
    // Every built object remembers its node (sharing ownership of the whole document), so any
    // part of a tree can be copied later.
    if (doc) o->sourceNode = std::shared_ptr<const json>(doc, &node);
    readTransform(node, *o, ctx);

    if (node.contains("components") && node["components"].is_array()) {
        for (const auto& cj : node["components"]) {
            const std::string typeName = cj.is_object() ? cj.value("type", std::string()) : std::string();
            const ComponentType* type = TypeRegistry::instance().find(typeName);
            if (!type || !type->make) {
                Log::error("template \"" + ctx.templatePath + "\": unknown component type \"" + typeName +
                           "\" on " + o->path());
                continue;
            }
            auto c = type->make();
            // The component has no object yet, so setEnabled just stores the flag and makes no
            // callback.
            if (cj.contains("enabled") && cj["enabled"].is_boolean())
                c->setEnabled(cj["enabled"].get<bool>());
            // Passing false holds back the wake that attach would otherwise do, since the fields
            // are not set yet.
            Component* raw = o->attach(std::move(c), false);
            fields.push_back({raw, type, &cj});
        }
    }
    if (node.contains("children") && node["children"].is_array())
        for (const auto& ch : node["children"]) buildNode(ch, o, ctx, fields, nested, keep, doc, depth + 1);
    return o;
}

// Sets fields, resolves references, then wakes the trees in tree order.
void finishBuild(const std::vector<Object*>& roots, BuildContext& ctx, std::vector<PendingFields>& fields,
                 std::vector<std::unique_ptr<BuildContext>>& nested) {
    // Each component's fields are read with the context of the template that declared it.
    for (auto& f : fields) {
        // ctx is the fallback for components under no nested root. With root B inside root A, a
        // component under B matches both, and B, listed later, replaces A.
        BuildContext* owner = &ctx;
        for (auto& n : nested)
            if (n->root && (f.component->object().isChildOf(n->root) || &f.component->object() == n->root))
                owner = n.get();  // innermost wins: nested contexts are listed outer to inner
        for (auto it = f.fields->begin(); it != f.fields->end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled") continue;
            auto fi = f.type->fields.find(it.key());
            if (fi == f.type->fields.end()) {
                Log::warning("template \"" + owner->templatePath + "\": " + f.type->name +
                             " has no field \"" + it.key() + "\"");
                continue;
            }
            fi->second(*f.component, it.value(), *owner);
        }
    }
    // The fields of all trees are set before the first fixup runs, so a fixup can count on
    // complete trees.
    for (auto& n : nested)
        for (auto& fix : n->fixups) fix();
    for (auto& fix : ctx.fixups) fix();
    // Wake (and enable) in tree order; inactive parts wake when first activated.
    for (Object* r : roots)
        if (r) Engine::current().scene().wakeTree(r);
}

}  // namespace

namespace {
// Builds one tree; `doc` (when given) owns the node, so every object can remember its node.
Object* build(const json& node, const std::shared_ptr<const json>& doc, Object* parent,
              const std::string& label, const Vec3* worldPosition) {
    BuildContext ctx;
    ctx.templatePath = label;
    std::vector<PendingFields> fields;
    std::vector<std::unique_ptr<BuildContext>> nested;
    std::vector<std::shared_ptr<const json>> keep;
    Object* root = buildNode(node, parent, ctx, fields, nested, keep, doc, 0);
    if (!root) return nullptr;
    if (!ctx.root) ctx.root = root;
    // Placed before finishBuild, so that onWake already finds the object at its world position.
    if (worldPosition) root->setPosition(*worldPosition);
    finishBuild({root}, ctx, fields, nested);
    return root;
}
}  // namespace

Object* instantiateNode(const json& node, Object* parent, const std::string& label) {
    return build(node, nullptr, parent, label, nullptr);
}

Object* instantiate(const std::shared_ptr<Template>& tmpl, Object* parent) {
    if (!tmpl || !tmpl->root) {
        Log::error("instantiate: the template is missing");
        return nullptr;
    }
    // Passing tmpl->root as doc makes the objects share ownership of the JSON, so they can still
    // be copied after the template has left the cache.
    return build(*tmpl->root, tmpl->root, parent, tmpl->path, nullptr);
}

Object* instantiate(const std::shared_ptr<Template>& tmpl, Object* parent, Vec3 worldPosition) {
    if (!tmpl || !tmpl->root) {
        Log::error("instantiate: the template is missing");
        return nullptr;
    }
    return build(*tmpl->root, tmpl->root, parent, tmpl->path, &worldPosition);
}

void instantiateSceneRoots(const json& nodes, const std::string& label) {
    std::vector<Object*> roots;
    std::vector<PendingFields> fields;
    std::vector<std::unique_ptr<BuildContext>> nested;
    std::vector<std::shared_ptr<const json>> keep;
    BuildContext sceneCtx;
    sceneCtx.templatePath = label;
    for (const auto& n : nodes) {
        // Each root resolves relative references from itself.
        auto ctx = std::make_unique<BuildContext>();
        ctx->templatePath = label;
        Object* r = buildNode(n, nullptr, *ctx, fields, nested, keep, nullptr, 0);
        roots.push_back(r);
        if (r) {
            ctx->root = r;
            // Put in front, so each root's context comes before those of the templates nested in
            // it, as the search in finishBuild needs. sceneCtx has no root of its own and carries
            // just the label.
            nested.insert(nested.begin(), std::move(ctx));
        }
    }
    finishBuild(roots, sceneCtx, fields, nested);
}

// Rebuilds the subtree from its JSON, then carries over the current state of the top object alone;
// changes made to its children since they were built are not copied.
Object* cloneObject(Object& live, Object* parent) {
    if (!live.sourceNode) {
        Log::error("cannot copy \"" + live.path() + "\": it was not built from a template");
        return nullptr;
    }
    Object* o = build(*live.sourceNode, live.sourceNode, parent, "copy of " + live.name(), nullptr);
    if (!o) return nullptr;
    o->setName(live.name());
    o->setLocalScale(live.localScale());
    o->setLocalEuler(live.localEuler());
    if (live.hasRect()) *o->rectData() = *live.rectData();
    // World position is set after the rectangle: it is converted with the new parent's matrix and,
    // under a parent rectangle, with the anchors copied just above.
    o->setPosition(live.position());
    o->setActive(live.activeSelf());
    return o;
}

}  // namespace eg
