// Plays arbitrary files back as network recordings: whatever a recording holds, its header and
// records may not crash the playback, read out of bounds, allocate without bound, stall it or
// end the program, and a played-back message goes to a client role like one from a server.
// Input: [mode][bytes...]; mode bit 0 puts a valid header in front of the bytes (so the
// records themselves are explored), otherwise the bytes are the whole file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "base/Text.h"
#include "net/Client.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/NetRoot.h"
#include "net/RoleRunningScope.h"
#include "object/ObjectList.h"
#include "object/QovBasePointer.h"
#include "plat/Clock.h"
#include "plat/headless/FakeClock.h"
#include "wire/NetRandom.h"

namespace {

class FuzzClient : public Client {
public:
    FuzzClient() : Client(GAME_PLAYBACK, u"RaxVesperil", 5.05, u"fuzz", 0.05) {}
};

// The object classes whose constructors need no engine; call classes are all allowed.
bool fuzzClasses(const RuntimeClass* cls) {
    return cls->isDerivedFrom(&RPC::classRecord) || cls == &QovBase::classRecord || cls == &NetRoot::classRecord ||
           cls == &QovBasePointer::classRecord;
}

struct World {
    plat::FakeClock clock;
    ObjectList list;
    std::string path;
    std::string header;
    World() {
        plat::setClock(&clock);
        ObjectList::setCurrent(&list);
        char name[] = "/tmp/qovfuzzrec.XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
        path = name;
        // A valid header as the recorder writes it.
        NetRandom random;
        random.seed(99);
        { NetRecorder recorder(utf8ToWString(path), 0x1234, 0.05, random); }
        std::ifstream in(path, std::ios::binary);
        header.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (header.size() != 2564) std::abort();
    }
    ~World() { unlink(path.c_str()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size < 1) return 0;
    {
        std::ofstream out(world.path, std::ios::binary | std::ios::trunc);
        if (data[0] & 1) out << world.header;
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    FuzzClient client;
    client.startPlayback(utf8ToWString(world.path));
    NetPlayback& playback = *client.netPlayback;
    // Each step moves game time on by a second: every record that is due comes, one per step.
    for (int step = 0; step < 256 && !playback.isFinished(); ++step) {
        world.clock.advanceSeconds(1.0);
        std::unique_ptr<Packet> message = playback.nextPacket();
        if (!message) continue;
        if (message->getLength() > static_cast<int32_t>(size)) __builtin_trap(); // no more than the file held
        message->classFilter = &fuzzClasses;
        const RoleRunningScope running(&client);
        client.handleMessage(message.get());
        if (message->hasError()) playback.finish(u"the role refused a recorded message");
    }
    return 0;
}
