// A helper of the level editor's end-to-end test: reads a level file through the game's level
// reader (with every check a played level gets) and prints its editor objects, one line per
// property, so that a script can compare what an editing session changed field by field.
//
//   level-probe FILE    prints "<uid> <class> <property>=<value>" for every editor object
//                       of the level in tree order (nested properties as "outer.inner");
//                       an image by the name the file gives it, a reference to another
//                       editor object as "editor:<uid>", a member object by its own
//                       properties (never an address, which differs from run to run)
//
// Exit status 0 when the level is read, 1 when the file cannot be read or is refused (the
// reason on stderr), 2 for a wrong call.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Text.h"
#include "levels/EditorLevel.h"
#include "levels/EditorObject.h"
#include "levels/file/LevelFile.h"
#include "levels/LevelResources.h"
#include "object/ObjectList.h"
#include "property/PropertyContainer.h"
#include "property/PropertyPointer.h"
#include "property/PropertySubObject.h"

namespace {

void printProperties(int32_t uid, const std::string& cls, Property* p, const std::string& prefix) {
    const std::string name = prefix + wstringToUtf8(p->name);
    if (dynamic_cast<PropertyContainer*>(p)) {
        for (BasicLink* c = p->firstChild; c; c = c->next)
            if (auto* child = dynamic_cast<Property*>(static_cast<QovBase*>(c))) printProperties(uid, cls, child, name + ".");
        return;
    }
    // A member object (a path's vertex list, a rail trigger) by its own properties.
    if (auto* sub = dynamic_cast<PropertySubObject*>(p); sub && sub->pData) {
        std::unique_ptr<PropertyContainer> inner = sub->pData->getProperties();
        for (BasicLink* c = inner->firstChild; c; c = c->next)
            if (auto* child = dynamic_cast<Property*>(static_cast<QovBase*>(c))) printProperties(uid, cls, child, name + ".");
        return;
    }
    std::string value = wstringToUtf8(p->toString());
    if (auto* pointer = dynamic_cast<PropertyPointer*>(p))
        if (auto* target = dynamic_cast<EditorObject*>(pointer->getValue()))
            value = "editor:" + std::to_string(target->editorObjectUID);
    std::printf("%d %s %s=%s\n", uid, cls.c_str(), name.c_str(), value.c_str());
}

void printObjects(QovBase* root) {
    for (BasicLink* c = root->firstChild; c; c = c->next) {
        auto* child = static_cast<QovBase*>(c);
        if (auto* object = dynamic_cast<EditorObject*>(child)) {
            const std::string cls = wstringToUtf8(object->getRuntimeClass()->getName());
            std::unique_ptr<PropertyContainer> properties = object->getProperties();
            for (BasicLink* p = properties->firstChild; p; p = p->next)
                if (auto* property = dynamic_cast<Property*>(static_cast<QovBase*>(p)))
                    printProperties(object->editorObjectUID, cls, property, "");
        }
        printObjects(child);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level-probe FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "level-probe: %s cannot be read\n", argv[1]);
        return 1;
    }
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    WString why;
    EditorLevel* level = readLevelFile(bytes.data(), int32_t(bytes.size()), why);
    if (!level) {
        std::fprintf(stderr, "level-probe: %s refused: %s\n", argv[1], wstringToUtf8(why).c_str());
        ObjectList::setCurrent(nullptr);
        return 1;
    }
    // The level's images by the names its file gives them.
    LevelResources names(nullptr);
    names.adopt(level->standInResources);
    ResourceResolver::install(&names);
    printObjects(level);
    ResourceResolver::install(nullptr);
    level->destroy();
    ObjectList::setCurrent(nullptr);
    return 0;
}
