// A position argument of a remote call: the sender's own run gets what the receivers decode,
// x and y rounded to halves and z as 0, so no peer computes with a z the others never saw.
#include <gtest/gtest.h>

#include "object/RpcCall.h"
#include "wire/HalfFloat.h"
#include "wire/Packet.h"

TEST(RpcPosition, TheSenderRunsWithWhatTheReceiversDecode) {
    using Position = rpc_detail::Arg<RpcPosition>;
    const V3 cases[] = {{1.2345f, -7.77f, 42.0f}, {0.0f, 0.0f, -3.0f}, {400.1f, -299.9f, 0.5f}};
    for (const V3& at : cases) {
        RpcPosition own(at);
        Position::quantiseArg(own);
        EXPECT_EQ(own.value.x, halfToFloat(floatToHalf(at.x)));
        EXPECT_EQ(own.value.y, halfToFloat(floatToHalf(at.y)));
        EXPECT_EQ(own.value.z, 0.0f);

        Packet packet;
        RpcPosition sent(at);
        Position::transfer(packet, sent);
        packet.rewindToRead();
        RpcPosition received(V3(9.0f, 9.0f, 9.0f));
        Position::transfer(packet, received);
        ASSERT_FALSE(packet.hasError());
        EXPECT_EQ(received.value.x, own.value.x);
        EXPECT_EQ(received.value.y, own.value.y);
        EXPECT_EQ(received.value.z, 0.0f);
    }
}
