#include "LayoutReader.h"

#include <cctype>

#include "ClassRegistry.h"

namespace {

class Reader : public TReadContext {
public:
    explicit Reader(TForm& root) : root_(root) {}

    void Read(const TLayoutNode& node)
    {
        if (node.className != root_.ClassName())
            throw EReadError("Layout of " + node.className + " cannot be read into a " + root_.ClassName());
        root_.BeginLoading();
        root_.SetName(node.name);
        loaded_.push_back(&root_);
        ReadProperties(root_, *Info(node, root_.ClassName()), node);
        for (const TLayoutNode& child : node.children) ReadComponent(child, &root_);
        ResolveFixups();
        for (TComponent* component : loaded_) component->Loaded();
    }

    void AddFixup(const std::string& componentName, std::function<bool(TComponent*)> apply) override
    {
        fixups_.push_back({path_, componentName, std::move(apply)});
    }

    const THandler& Handler(const std::string& name) override
    {
        const THandler* handler = root_.FindHandler(name);
        if (!handler) throw EReadError(root_.Name() + " has no handler \"" + name + "\"");
        return *handler;
    }

private:
    struct Fixup {
        std::string path;
        std::string target;
        std::function<bool(TComponent*)> apply;
    };

    const TClassInfo* Info(const TLayoutNode& node, const std::string& className) const
    {
        const TClassInfo* info = TClassRegistry::Instance().Find(className);
        if (!info) throw EReadError(Path(node.name) + ": unknown class " + className);
        return info;
    }

    std::string Path(const std::string& component, const std::string& property = {}) const
    {
        std::string path = root_.Name();
        if (!component.empty() && component != root_.Name()) path += "." + component;
        if (!property.empty()) path += "." + property;
        return path;
    }

    void ReadComponent(const TLayoutNode& node, TComponent* parent)
    {
        if (root_.FindComponent(node.name)) throw EReadError(Path(node.name) + ": a component of that name exists already");
        const TClassInfo* info = Info(node, node.className);
        if (!info->create) throw EReadError(Path(node.name) + ": " + node.className + " cannot be created");
        TComponent* component = info->create(&root_);
        component->BeginLoading();
        component->SetName(node.name);
        loaded_.push_back(component);
        if (!root_.SetPublishedField(node.name, component))
            throw EReadError(Path(node.name) + ": the form's " + node.name + " is not a " + node.className);
        component->SetParentComponent(parent);
        ReadProperties(*component, *info, node);
        for (const TLayoutNode& child : node.children) ReadComponent(child, component);
    }

    void ReadProperties(TComponent& component, const TClassInfo& info, const TLayoutNode& node)
    {
        for (const TLayoutProperty& property : node.properties) {
            path_ = Path(node.name, property.name);
            const TPropertySetter* setter = info.FindProperty(property.name);
            if (!setter) throw EReadError(path_ + ": unknown property (line " + std::to_string(property.line) + ")");
            try {
                (*setter)(component, property.value, *this);
            } catch (const EReadError& error) {
                throw EReadError(path_ + ": " + error.Message() + " (line " + std::to_string(property.line) + ")");
            } catch (const Exception& error) {
                throw EReadError(path_ + ": " + error.Message() + " (line " + std::to_string(property.line) + ")");
            }
        }
    }

    void ResolveFixups()
    {
        for (const Fixup& fixup : fixups_) {
            TComponent* target = SameText(fixup.target, root_.Name()) ? &root_ : root_.FindComponent(fixup.target);
            if (!target) throw EReadError(fixup.path + ": no component named " + fixup.target);
            if (!fixup.apply(target)) throw EReadError(fixup.path + ": " + fixup.target + " is of the wrong class");
        }
    }

    TForm& root_;
    std::vector<TComponent*> loaded_;
    std::vector<Fixup> fixups_;
    std::string path_;
};

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void ReadLayoutText(TForm& root, std::string_view text)
{
    RegisterPlatformClasses();
    Reader(root).Read(ParseLayout(text));
}

void ReadFormLayout(TForm& root)
{
    const std::vector<char> text = LoadResource("forms/" + Upper(root.ClassName()));
    ReadLayoutText(root, std::string_view(text.data(), text.size()));
}
