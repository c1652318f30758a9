// Gives every loaded resource (texture, skin, sound, music stream, font, sound group) a name,
// and every resource its first name back, so code asks for resources by name and packets and
// saved data can refer to them. The registry owns nothing: the resources end with their
// owners (Global's resource container, or the texture of a skin) before the registry goes.
//
// Code finds what it uses once, when it builds the object that uses it, through the typed
// lookup find<T>: the kind is checked there, so no caller casts, and no tick or render looks
// a name up.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "base/WString.h"
#include "files/FileEngineState.h"
#include "object/RuntimeClass.h"
#include "wire/ResourceResolver.h"

class FontQuad;
class LoadedFile;
class QovBase;
class Quad;
class Skin;
class Sound;
class SoundGroup;
class SoundStream;
class Texture;

// The kinds of resource the registry holds, with the name a kind error gives each. A typed
// lookup of any other type does not compile.
template <class T> struct ResourceKind;
#define QOV_RESOURCE_KIND(Kind)                                                                                        \
    template <> struct ResourceKind<Kind> { static constexpr const char16_t* name = u"" #Kind; }
QOV_RESOURCE_KIND(Texture);
QOV_RESOURCE_KIND(Skin);
QOV_RESOURCE_KIND(Quad);
QOV_RESOURCE_KIND(Sound);
QOV_RESOURCE_KIND(SoundStream);
QOV_RESOURCE_KIND(SoundGroup);
QOV_RESOURCE_KIND(FontQuad);
QOV_RESOURCE_KIND(LoadedFile);
#undef QOV_RESOURCE_KIND

class ResourceManager : public ResourceResolver {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Logs "Starting..." (to the engine's log unless a sink is given).
    explicit ResourceManager(LogSink log = nullptr);
    // Logs "Destroying %d resources." and forgets the names; the resources are not touched.
    ~ResourceManager() override;

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Registers the resource under the name; a name in use already fails the assertion
    // "map.find(key)==map.end()". A resource registered twice keeps its first name.
    void addResource(QovBase* resource, const WString& name);
    // The resource under the name, whatever its kind; when there is none, fatal "Could not find
    // resource '%s'." with required set, else null. The name is looked up as it stands (a
    // literal builds no string).
    QovBase* find(bool required, std::u16string_view name);
    // The resource under the name as a T. With required set, a missing name is fatal as above
    // and a resource of another kind is fatal "Resource '%s' is not a %s." (name, kind); with
    // required clear both give null, so a name from outside never ends the program.
    template <class T> T* find(bool required, std::u16string_view name) {
        return ofKind<T>(find(required, name), required, name);
    }
    // find(false, name): for names from outside, never fatal.
    QovBase* lookup(std::u16string_view name) { return find(false, name); }
    // The first name of the resource, or empty when it is not registered.
    WString findName(const QovBase* resource) const;

    // Forgets every name of the root, of every object below it and of the parts that partsOf
    // adds for each of them (a texture's skins are registered too, but belong to the texture
    // rather than to the tree), so that no name outlives its resource when the tree goes. The
    // resources are not touched; names of other resources stay.
    using PartsOf = std::function<void(const QovBase* node, std::vector<const QovBase*>& parts)>;
    void forgetResourcesUnder(const QovBase* root, const PartsOf& partsOf = nullptr);

    // find(required, name) and find<T>(required, name) on the installed registry (the newest
    // one, which installs itself as the packets' resource resolver while it lives).
    static QovBase* findInstalled(bool required, std::u16string_view name);
    template <class T> static T* findInstalled(bool required, std::u16string_view name) {
        return ofKind<T>(findInstalled(required, name), required, name);
    }
    QovBase* findResource(const WString& name) override { return lookup(name); }
    QovBase* findResourceByView(std::u16string_view name) override { return lookup(name); }
    WString findResourceName(const QovBase* resource) override { return findName(resource); }

    // Every registered name with its resource, in no particular order (the level editor's
    // resource picker sorts them).
    std::vector<std::pair<WString, QovBase*>> entries() const {
        return {resourcesByName.begin(), resourcesByName.end()};
    }

    int32_t resourceCount = 0;

private:
    template <class T> static T* ofKind(QovBase* found, bool required, std::u16string_view name) {
        if (!found) return nullptr;
        if (auto* typed = dynamic_cast<T*>(found)) return typed;
        if (required)
            failLookup(formatString(u"Resource '%s' is not a %s.", WString(name), WString(ResourceKind<T>::name)));
        return nullptr;
    }
    // Both fatal lookups are reported as the designed find's, whichever entry point ran.
    [[noreturn]] static void failLookup(const WString& message);

    // Hashed as views, so that a name is found without a string built for it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const noexcept { return std::hash<std::u16string_view>{}(name); }
    };
    std::unordered_map<WString, QovBase*, NameHash, std::equal_to<>> resourcesByName;
    std::unordered_map<const QovBase*, WString> namesByResource;
    LogSink log_;
    ResourceResolver* previousInstalled_ = nullptr;
};
