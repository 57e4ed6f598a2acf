/*
 * Lets each component class declare, through a TPublished object, how it is built and how each
 * named property is set from a layout value, and stores that in the single TClassRegistry. A
 * reader finds a class by name, creates it through create with its owner, and sets each property
 * through the setter FindProperty returns, passing a TReadContext. References to other components
 * wait as fixups until every component exists, and event handlers come from the root form through
 * the same context.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Excerpt.h"
#include "Forms.h"
#include "LayoutParser.h"
#include "SysUtils.h"

// What a property setter may ask of the reader while a layout is read.
class TReadContext {
public:
    virtual ~TReadContext() = default;
    // Sets a reference once every component exists; apply is false for a component of the wrong class.
    virtual void AddFixup(const std::string& componentName, std::function<bool(TComponent*)> apply) = 0;
    // The root form's handler of that name; raises EReadError when it has none.
    virtual const THandler& Handler(const std::string& name) = 0;
};

using TPropertySetter = std::function<void(TComponent&, const TLayoutValue&, TReadContext&)>;

// One class's entry; the registry's map owns it, and base points at another entry of that map, so
// entries live as long as the registry.
struct TClassInfo {
    const TClassInfo* base = nullptr;
    std::function<TComponent*(TComponent* owner)> create;  // empty for abstract classes
    // The transparent comparator lets FindProperty look up a string_view without building a
    // string.
    std::map<std::string, TPropertySetter, std::less<>> properties;

    // Looked up through the base classes.
    const TPropertySetter* FindProperty(std::string_view property) const;
};

class TClassRegistry {
public:
    static TClassRegistry& Instance();
    TClassInfo& Register(const std::string& name, const std::string& baseName,
                         std::function<TComponent*(TComponent*)> create);
    const TClassInfo* Find(std::string_view name) const;

private:
    TClassRegistry();
    std::map<std::string, std::unique_ptr<TClassInfo>, std::less<>> classes_;
};

template <class E>
using TEnumNames = std::vector<std::pair<const char*, E>>;

// Names match exactly, case included, and the first matching pair wins; an unknown name raises
// EReadError with an excerpt of it.
template <class E>
E EnumFromName(const TEnumNames<E>& names, const std::string& name)
{
    for (const auto& [text, value] : names)
        if (name == text) return value;
    throw EReadError("Unknown value \"" + Excerpt(name) + "\"");
}

TColor ColorFromValue(const TLayoutValue& value);

// Registers a class and its published properties for the layout reader.
template <class C>
class TPublished {
public:
    // Register runs in the initialiser, so info_ refers to the registry's entry, which stays put
    // inside its unique_ptr while the map grows.
    TPublished(const std::string& name, const std::string& baseName)
        : info_(TClassRegistry::Instance().Register(name, baseName, Factory()))
    {
    }

    TPublished& Custom(const std::string& property, std::function<void(C&, const TLayoutValue&, TReadContext&)> set)
    {
        // A later call for the same property replaces the earlier setter; the component is cast to
        // C without a check, so the setter must only reach components built as C or a class
        // derived from it.
        info_.properties[property] = [set](TComponent& c, const TLayoutValue& v, TReadContext& context) {
            set(static_cast<C&>(c), v, context);
        };
        return *this;
    }
    TPublished& Int(const std::string& property, void (C::*set)(int))
    {
        return Custom(property, [set](C& c, const TLayoutValue& v, TReadContext&) { (c.*set)(v.AsInt()); });
    }
    TPublished& Int(const std::string& property, void (C::*set)(int), int lowest, int highest)
    {
        return Custom(property, [set, lowest, highest](C& c, const TLayoutValue& v, TReadContext&) {
            (c.*set)(v.AsInt(lowest, highest));
        });
    }
    TPublished& Bool(const std::string& property, void (C::*set)(bool))
    {
        return Custom(property, [set](C& c, const TLayoutValue& v, TReadContext&) { (c.*set)(v.AsBool()); });
    }
    TPublished& String(const std::string& property, void (C::*set)(const std::string&))
    {
        return Custom(property, [set](C& c, const TLayoutValue& v, TReadContext&) { (c.*set)(v.AsString()); });
    }
    TPublished& Color(const std::string& property, void (C::*set)(TColor))
    {
        return Custom(property, [set](C& c, const TLayoutValue& v, TReadContext&) { (c.*set)(ColorFromValue(v)); });
    }
    template <class E>
    TPublished& Enum(const std::string& property, void (C::*set)(E), const TEnumNames<E>& names)
    {
        return Custom(property, [set, names](C& c, const TLayoutValue& v, TReadContext&) {
            (c.*set)(EnumFromName(names, v.AsIdent()));
        });
    }
    template <class E>
    TPublished& Set(const std::string& property, void (C::*set)(TSet<E>), const TEnumNames<E>& names)
    {
        return Custom(property, [set, names](C& c, const TLayoutValue& v, TReadContext&) {
            TSet<E> value;
            // Every item must be a known name: the first unknown one raises EReadError before set
            // is called, leaving the property as it was.
            for (const std::string& item : v.AsSet()) value.Include(EnumFromName(names, item));
            (c.*set)(value);
        });
    }
    template <class R, class Base>
    TPublished& Ref(const std::string& property, void (Base::*set)(R*))
    {
        return Custom(property, [set](C& c, const TLayoutValue& v, TReadContext& context) {
            C* target = &c;
            // Nothing is resolved now; the fixup runs once all components exist and returns false
            // when the named component is not an R, leaving the property unset.
            context.AddFixup(v.AsIdent(), [target, set](TComponent* found) {
                R* reference = dynamic_cast<R*>(found);
                if (reference) (target->*set)(reference);
                return reference != nullptr;
            });
        });
    }
    template <class Ev, class Base>
    TPublished& Event(const std::string& property, Ev Base::*field)
    {
        return Custom(property, [field](C& c, const TLayoutValue& v, TReadContext& context) {
            const THandler& handler = context.Handler(v.AsIdent());
            const Ev* event = handler.template As<Ev>();
            // Where As<Ev> gives null, the reading fails and the field keeps its old value.
            if (!event) throw EReadError("Handler \"" + Excerpt(v.AsIdent()) + "\" does not fit this event");
            c.*field = *event;
        });
    }

private:
    static std::function<TComponent*(TComponent*)> Factory()
    {
        // Abstract classes and classes without a constructor taking an owner get an empty factory,
        // so they cannot be created, yet their properties still serve derived classes through
        // base.
        if constexpr (std::is_abstract_v<C> || !std::is_constructible_v<C, TComponent*>)
            return {};
        else
            return [](TComponent* owner) -> TComponent* { return new C(owner); };
    }

    TClassInfo& info_;
};

void RegisterPlatformClasses();
