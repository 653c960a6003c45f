#pragma once

namespace engine {

/// Where lines sit across a label's box, and where the text sits down it.
enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
