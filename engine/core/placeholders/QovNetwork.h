// PLACEHOLDER, to be replaced by the network service of the networking issue. The engine
// creates and deletes it in its designed place; it does nothing yet.
#pragma once

class QovNetwork {
public:
    virtual ~QovNetwork() = default;
};
