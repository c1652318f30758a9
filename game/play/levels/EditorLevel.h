// One level: the root of a tree of level objects that a rail-level planet plays. Its four
// parallax layers hold the scenery, its six lists the terrain, the spawn triggers, the
// collision circles, the camera rail, the paths and everything else. The game controller keeps
// the planet's level through its waves (world/LevelView.h): the level gives it the rail with the
// metrics computed once the level is read, takes the camera's rail position every frame, and
// finds triggers and other objects by editor UID for the calls that name them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "object/RpcCall.h"
#include "screen/Context.h"
#include "world/LevelView.h"

class EditorCameraRailNode;
class EditorObject;
class EditorParallaxLayer;
class EditorScreenRecord;
class EditorSpawnTrigger;

class EditorLevel : public Context, public LevelView {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum : int32_t { LAYER_REARPARALLAX = 0, LAYER_REAR = 1, LAYER_FRONT = 2, LAYER_FRONTPARALLAX = 3, LAYER_COUNT = 4 };

    EditorLevel();
    ~EditorLevel() override;

    // QovBase's, then "editor", the four "layers[...]", the six lists and the
    // "createDefaultObjects" action.
    void addPropertiesTo(PropertyContainer* container) override;
    // Sorts the triggers by activation distance (equal distances keep their order) and
    // computes the rail metrics.
    void netPostReplicate() override;

    // After reading: what the play code relies on. Empty when the level is sound, else the
    // reason it is refused (an editor screen stored only as the level's last child, with its
    // camera at a finite place; four distinct layers and six distinct lists
    // that are children of the level, no other screen in the tree, only rail nodes on the rail and at least two of them,
    // only triggers in the trigger list). Non-positive rail speeds and accelerations are set to
    // the defaults here, with a console line each.
    WString validate();
    // After a sound read: the stored editor screen leaves the tree for storedEditor, and the
    // level's "editor" reference is null again, as in a level stored without one.
    void setStoredEditorAside();
    // The rail's metrics and the nodes' numbers (keys, distances) again from the nodes as they
    // are now: the editor calls it while nodes are added, moved and removed.
    void refreshRail() { computeRailMetrics(); }

    // The "createDefaultObjects" action, a starting scene for a new underwater level, only in
    // the level open for editing: a terrain (its default valley), three decorations along it
    // in the front layer (swaying seaweed, rock trims, the rock body), three rail nodes a
    // screen apart (a plain start, then two wave starts) and a logo in the front layer.
    void createDefaultObjects();

    // --- Lookups by editor UID (never fatal: UIDs come from files and peers) ---
    static EditorObject* findInListByUID(QovBase* list, int32_t uid);
    EditorSpawnTrigger* findTriggerPointByUID(int32_t uid) const;

    // --- The rail ---
    // The point at a rail distance (the scenery gallery glides its camera along it, the editor
    // draws a trigger's area there), over the rail nodes where they are now: the first node
    // below 0, the last beyond the end; the origin on an empty rail.
    V3 getCameraRailPosition(float railDistance) const;
    // The rail distance of the rail point nearest to a level point, over the rail nodes where
    // they are now (the editor moves them): per segment the nearer end, or beside the segment
    // the distance from its line in x and y; ties go to the later segment. 0 for a rail of
    // fewer than two nodes.
    float findRailDistance(float x, float y, float z) const;

    // --- LevelView ---
    int32_t railNodeCount() const override { return static_cast<int32_t>(rail_.size()); }
    const RailNode* railNode(int32_t index) const override;
    // The level camera and the four layer cameras (each scaled by its layer's parallax).
    void setCameraPosition(float x, float y, float z) override;
    V3 cameraPosition() const override;
    void renderView() override;
    void resetTriggerPoints() override;
    QovBase* findMiscObjectByUID(int32_t uid) const override;
    // Ticks the scenery in the layers it still holds (in play they hang in the game's draw
    // layers and tick there); the other level objects do nothing by themselves (the rail-level
    // wave and the controller act on them).
    void tick(double time, double dt) override;
    QovBase* sceneryLayer(int32_t index) const override;
    void forgetSceneryLayer(const QovBase* layer) override;
    // The terrain list's colliding pieces.
    bool terrainSolidAt(const ::GameController& game, const V3& viewPoint) const override;
    bool terrainBounce(const ::GameController& game, const V3& viewPoint, V3& velocity) const override;
    bool terrainNormalAt(const ::GameController& game, const V3& viewPoint, V3* normal) const override;

    Context* editor = nullptr;
    EditorParallaxLayer* layers[LAYER_COUNT] = {};
    QovBase* terrainList = nullptr;
    QovBase* triggerList = nullptr;
    QovBase* collisionList = nullptr;
    QovBase* cameraRailNodeList = nullptr;
    QovBase* bezierList = nullptr;
    QovBase* miscList = nullptr;
    int32_t planet = -1;
    // The images the level's file names where no resource registry was installed to answer
    // (levels/LevelResources.h); kept for the level's lifetime.
    std::vector<std::unique_ptr<QovBase>> standInResources;
    // What the level's file kept of its editor screen (setStoredEditorAside); null when the file
    // stored none. The editor takes it when it opens the level.
    std::unique_ptr<EditorScreenRecord> storedEditor;

private:
    // Whether a screen other than the four layers lies below `object`.
    bool holdsAnotherScreen(const QovBase* object) const;
    void sortTriggers();
    void computeRailMetrics();

    std::vector<RailNode> rail_;
    std::vector<EditorCameraRailNode*> railObjects_;
};

QOV_DECLARE_RPC(EditorLevelRpcCreateDefaultObjects, &EditorLevel::createDefaultObjects, RPC::BOTH_SIDES);
