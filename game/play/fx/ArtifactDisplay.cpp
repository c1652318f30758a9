// Artifacts shown when a planet is cleared.
#include "fx/ArtifactDisplay.h"

#include <algorithm>
#include <cmath>

#include "base/Fatal.h"
#include "fx/GameResources.h"
#include "render/Skin.h"
#include "render/Texture.h"

ArtifactDisplay::ArtifactDisplay(int32_t artifactKind) : kind(artifactKind) {
    QOV_ASSERT(artifactKind >= 0 && artifactKind < kKinds);
    bSkipVisibility = true;
    // One skin per kind; a sheet with fewer skins shows its last one for the later kinds.
    if (Texture* sheet = findGameResource<Texture>(u"artifacts"); sheet && !sheet->skins.empty())
        setSkin(sheet->skins[std::min(size_t(kind), sheet->skins.size() - 1)].get());
    color = 0x00FFFFFFu;
    updateVisuals();
}

ArtifactDisplay::~ArtifactDisplay() = default;

void ArtifactDisplay::tick(double time, double dt) {
    Renderable::tick(time, dt);
    age += dt;
    const double fade = std::clamp(age / kFadeInTime, 0.0, 1.0);
    color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(fade * 255.0) << 24);
    position = V3(restPosition.x, restPosition.y + kHoverHeight * std::sin(kHoverRate * float(age)), restPosition.z);
    updateVisuals();
}
