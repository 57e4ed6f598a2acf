/*
 * Keeps one registry of classes by name, made on first use, each entry holding its base entry, a
 * factory and its property setters; FindProperty walks the base chain so a class answers for its
 * ancestors' properties.
 */
#include "ClassRegistry.h"

TClassRegistry& TClassRegistry::Instance()
{
    static TClassRegistry registry;
    return registry;
}

TClassRegistry::TClassRegistry() = default;

TClassInfo& TClassRegistry::Register(const std::string& name, const std::string& baseName,
                                     std::function<TComponent*(TComponent*)> create)
{
    // A repeated name reuses its entry, keeping its properties and references to it while base and
    // create are replaced.
    auto& slot = classes_[name];
    if (!slot) slot = std::make_unique<TClassInfo>();
    // The base must be registered first; an unknown base leaves base null, ending the chain here.
    slot->base = Find(baseName);
    slot->create = std::move(create);
    return *slot;
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const
{
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

const TPropertySetter* TClassInfo::FindProperty(std::string_view property) const
{
    for (const TClassInfo* c = this; c; c = c->base) {
        auto it = c->properties.find(property);
        if (it != c->properties.end()) return &it->second;
    }
    return nullptr;
}
