/*
 * Turns a parsed layout tree into live components of a form. A Reader walks the tree once. It
 * checks the root node against the form's class and records the form's existing components by
 * lower-cased name. It then creates each child node's component through the class registry, with
 * the form as owner, and sets its properties through per-class setters. Setters that refer to
 * other components queue fixups, which are applied only after every node exists, and Loaded runs
 * last on everything in load order.
 */
#include "LayoutReader.h"

#include <cctype>
#include <unordered_map>

#include "ClassRegistry.h"
#include "Excerpt.h"

namespace {

class Reader : public TReadContext {
public:
    explicit Reader(TForm& root) : root_(root) {}

    // The form's own components enter named_ before any child is read, so a layout name that
    // clashes with one fails. Fixups wait until all children exist, so a reference may name a
    // component stored later.
    void Read(const TLayoutNode& node)
    {
        if (node.className != root_.ClassName())
            throw EReadError("Layout of " + Excerpt(node.className) + " cannot be read into a " + root_.ClassName());
        root_.BeginLoading();
        root_.SetName(node.name);
        loaded_.push_back(&root_);
        for (TComponent* component : root_.Components()) named_.emplace(Lower(component->Name()), component);
        ReadProperties(root_, *Info(node, root_.ClassName()), node);
        for (const TLayoutNode& child : node.children) ReadComponent(child, &root_);
        ResolveFixups();
        for (TComponent* component : loaded_) component->Loaded();
    }

    // The fixup keeps path_, the property being read when the setter calls here, so a failure at
    // resolve time still names that property.
    void AddFixup(const std::string& componentName, std::function<bool(TComponent*)> apply) override
    {
        fixups_.push_back({path_, componentName, std::move(apply)});
    }

    const THandler& Handler(const std::string& name) override
    {
        const THandler* handler = root_.FindHandler(name);
        if (!handler) throw EReadError(Excerpt(root_.Name()) + " has no handler \"" + Excerpt(name) + "\"");
        return *handler;
    }

private:
    struct Fixup {
        std::string path;
        std::string target;
        std::function<bool(TComponent*)> apply;
    };

    // Raises rather than answering null, so callers dereference the result directly.
    const TClassInfo* Info(const TLayoutNode& node, const std::string& className) const
    {
        const TClassInfo* info = TClassRegistry::Instance().Find(className);
        if (!info) throw EReadError(Path(node.name) + ": unknown class " + Excerpt(className));
        return info;
    }

    // For form "Main", component "Button1" and property "Font.Height" this gives
    // "Main.Button1.Font.Height". The form's own name is not repeated, so a form property reads
    // "Main.Caption".
    std::string Path(const std::string& component, const std::string& property = {}) const
    {
        std::string path = Excerpt(root_.Name());
        if (!component.empty() && component != root_.Name()) path.append(".").append(Excerpt(component));
        if (!property.empty()) path.append(".").append(Excerpt(property));
        return path;
    }

    // Goes through unsigned char so bytes above 127 do not reach tolower as negative values.
    static std::string Lower(std::string text)
    {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void ReadComponent(const TLayoutNode& node, TComponent* parent)
    {
        // A look-up of our own: the owner's list is searched from the start, so checking
        // each new name there would make reading a long layout quadratic.
        const auto [slot, fresh] = named_.emplace(Lower(node.name), nullptr);
        // The emplace both tests and reserves the name. The slot is filled once the component
        // exists.
        if (!fresh) throw EReadError(Path(node.name) + ": a component of that name exists already");
        const TClassInfo* info = Info(node, node.className);
        if (!info->create) throw EReadError(Path(node.name) + ": " + Excerpt(node.className) + " cannot be created");
        // Every component is owned by the form, whatever node it sits under. Its place in the tree
        // is set separately by SetParentComponent.
        TComponent* component = info->create(&root_);
        slot->second = component;
        // Loading begins before any property is set. Read ends it with Loaded once fixups are
        // done.
        component->BeginLoading();
        component->SetName(node.name);
        loaded_.push_back(component);
        // Binds the form's field of this name to the new component. A false answer means that
        // field cannot hold this class.
        if (!root_.SetPublishedField(node.name, component))
            throw EReadError(Path(node.name) + ": the form's " + Excerpt(node.name) + " is not a " + Excerpt(node.className));
        component->SetParentComponent(parent);
        ReadProperties(*component, *info, node);
        for (const TLayoutNode& child : node.children) ReadComponent(child, component);
    }

    void ReadProperties(TComponent& component, const TClassInfo& info, const TLayoutNode& node)
    {
        for (const TLayoutProperty& property : node.properties) {
            // Set before the setter runs, so AddFixup and the messages below name this property.
            path_ = Path(node.name, property.name);
            const TPropertySetter* setter = info.FindProperty(property.name);
            if (!setter) throw EReadError(path_ + ": unknown property (line " + std::to_string(property.line) + ")");
            try {
                (*setter)(component, property.value, *this);
            } catch (const EReadError& error) {
                // Both kinds are rewrapped with the path and line. Exceptions of other types pass
                // through unchanged.
                throw EReadError(path_ + ": " + error.Message() + " (line " + std::to_string(property.line) + ")");
            } catch (const Exception& error) {
                throw EReadError(path_ + ": " + error.Message() + " (line " + std::to_string(property.line) + ")");
            }
        }
    }

    void ResolveFixups()
    {
        for (const Fixup& fixup : fixups_) {
            // A name matching the form's own, compared by SameText, resolves to the form itself.
            TComponent* target = SameText(fixup.target, root_.Name()) ? &root_ : Named(fixup.target);
            if (!target) throw EReadError(fixup.path + ": no component named " + Excerpt(fixup.target));
            if (!fixup.apply(target)) throw EReadError(fixup.path + ": " + Excerpt(fixup.target) + " is of the wrong class");
        }
    }

    TComponent* Named(const std::string& name) const
    {
        auto it = named_.find(Lower(name));
        // When the map has no entry, the form's own search decides.
        return it != named_.end() ? it->second : root_.FindComponent(name);
    }

    TForm& root_;
    // Every component the form owns by name, in lower case: those it had and those read.
    std::unordered_map<std::string, TComponent*> named_;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
    std::string path_;
};

// A form's resource name is its class name in upper case, so class TMainForm reads
// "forms/TMAINFORM".
std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void ReadLayoutText(TForm& root, std::string_view text)
{
    // Registration comes before parsing and reading, so Info can find the platform's classes.
    RegisterPlatformClasses();
    Reader(root).Read(ParseLayout(text));
}

void ReadFormLayout(TForm& root)
{
    ReadLayoutText(root, LoadResource("forms/" + Upper(root.ClassName())));
}
