#pragma once

namespace ads {

// What an ad is loaded with. The game always asks with the default request, built with no options.
class AdRequest {
 public:
  class Builder {
   public:
    AdRequest Build() const { return {}; }
  };
};

}  // namespace ads
