// The words of a damaged file's notice.
#include "services/SetAsideNotice.h"

#include "base/Format.h"
#include "base/Text.h"
#include "base/TextMarkup.h"
#include "language/TextIds.h"

WString setAsideNotice(const SetAsideFile& file, WString (*textOf)(int32_t id)) {
    // The paths are the user's folders: what could steer the text layout is dropped.
    if (file.keptAs.empty()) return formatString(textOf(TXT_SETASIDENOTMOVED), TextMarkup::sanitize(file.path));
    const WString kept = TextMarkup::sanitize(file.keptAs);
    if (file.toldAs > 0) return formatString(textOf(file.toldAs), kept);
    return formatString(textOf(TXT_SETASIDEFILE), TextMarkup::sanitize(fileNameOfPath(file.path)), kept);
}
