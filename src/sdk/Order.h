#pragma once
// A purchase request as it is sent to the store. Its JSON form has the member names as
// keys, in member order.

#include <string>

#include <nlohmann/json.hpp>

namespace VoreloSDK {

struct Order {
    std::string productId;
    std::string devOrderCode;  // the game's own order number (VoreloApp::GenerateOrderNo)
    std::string serverName;    // empty in this game
    std::string user;
    std::string devParams;     // passed through to the SDK

    Order() = default;
    Order(std::string productId, std::string devOrderCode, std::string serverName, std::string user,
          std::string devParams)
        : productId(std::move(productId)), devOrderCode(std::move(devOrderCode)), serverName(std::move(serverName)),
          user(std::move(user)), devParams(std::move(devParams)) {}

    // The JSON the store receives: the five members as keys, in member order.
    std::string ToJson() const {
        nlohmann::ordered_json json;
        json["productId"] = productId;
        json["devOrderCode"] = devOrderCode;
        json["serverName"] = serverName;
        json["user"] = user;
        json["devParams"] = devParams;
        return json.dump();
    }

    friend bool operator==(const Order&, const Order&) = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Order, productId, devOrderCode, serverName, user, devParams)

}  // namespace VoreloSDK
