// The figure pool: 99 things a small child can name, one Twemoji each. Figure n of the
// game ("figuras/fig" + n) is entry n - 1. Changing an entry changes that figure in every
// game that uses the pool; keep docs/assets.md's list in step.
#pragma once

#include <array>

namespace assetgen {

struct FigureEntry {
  const char* name;       // what a child would call it
  const char* codepoints; // Twemoji file name without ".svg"
};

inline constexpr std::array<FigureEntry, 99> kFigures{{
    {"dog", "1f415"}, // fig1
    {"cat", "1f408"}, // fig2
    {"horse", "1f40e"}, // fig3
    {"cow", "1f404"}, // fig4
    {"pig", "1f416"}, // fig5
    {"sheep", "1f411"}, // fig6
    {"rooster", "1f413"}, // fig7
    {"chick", "1f424"}, // fig8
    {"duck", "1f986"}, // fig9
    {"penguin", "1f427"}, // fig10
    {"elephant", "1f418"}, // fig11
    {"giraffe", "1f992"}, // fig12
    {"lion", "1f981"}, // fig13
    {"monkey", "1f412"}, // fig14
    {"rabbit", "1f407"}, // fig15
    {"mouse", "1f401"}, // fig16
    {"hedgehog", "1f994"}, // fig17
    {"owl", "1f989"}, // fig18
    {"parrot", "1f99c"}, // fig19
    {"flamingo", "1f9a9"}, // fig20
    {"turtle", "1f422"}, // fig21
    {"crocodile", "1f40a"}, // fig22
    {"long-necked dinosaur", "1f995"}, // fig23
    {"T. rex", "1f996"}, // fig24
    {"whale", "1f433"}, // fig25
    {"dolphin", "1f42c"}, // fig26
    {"fish", "1f420"}, // fig27
    {"octopus", "1f419"}, // fig28
    {"crab", "1f980"}, // fig29
    {"snail", "1f40c"}, // fig30
    {"butterfly", "1f98b"}, // fig31
    {"bee", "1f41d"}, // fig32
    {"ladybird", "1f41e"}, // fig33
    {"unicorn", "1f984"}, // fig34
    {"apple", "1f34e"}, // fig35
    {"pear", "1f350"}, // fig36
    {"banana", "1f34c"}, // fig37
    {"grapes", "1f347"}, // fig38
    {"strawberry", "1f353"}, // fig39
    {"cherries", "1f352"}, // fig40
    {"watermelon", "1f349"}, // fig41
    {"pineapple", "1f34d"}, // fig42
    {"lemon", "1f34b"}, // fig43
    {"carrot", "1f955"}, // fig44
    {"corn", "1f33d"}, // fig45
    {"broccoli", "1f966"}, // fig46
    {"mushroom", "1f344"}, // fig47
    {"aubergine", "1f346"}, // fig48
    {"pizza", "1f355"}, // fig49
    {"burger", "1f354"}, // fig50
    {"chips", "1f35f"}, // fig51
    {"hot dog", "1f32d"}, // fig52
    {"ice cream", "1f366"}, // fig53
    {"lollipop", "1f36d"}, // fig54
    {"doughnut", "1f369"}, // fig55
    {"birthday cake", "1f382"}, // fig56
    {"cupcake", "1f9c1"}, // fig57
    {"croissant", "1f950"}, // fig58
    {"car", "1f697"}, // fig59
    {"bus", "1f68c"}, // fig60
    {"fire engine", "1f692"}, // fig61
    {"tractor", "1f69c"}, // fig62
    {"train", "1f682"}, // fig63
    {"helicopter", "1f681"}, // fig64
    {"aeroplane", "2708"}, // fig65
    {"rocket", "1f680"}, // fig66
    {"sailing boat", "26f5"}, // fig67
    {"ship", "1f6a2"}, // fig68
    {"racing car", "1f3ce"}, // fig69
    {"scooter", "1f6f4"}, // fig70
    {"lorry", "1f69a"}, // fig71
    {"ball", "26bd"}, // fig72
    {"teddy bear", "1f9f8"}, // fig73
    {"kite", "1fa81"}, // fig74
    {"balloon", "1f388"}, // fig75
    {"present", "1f381"}, // fig76
    {"drum", "1f941"}, // fig77
    {"trumpet", "1f3ba"}, // fig78
    {"guitar", "1f3b8"}, // fig79
    {"dice", "1f3b2"}, // fig80
    {"puzzle piece", "1f9e9"}, // fig81
    {"crayon", "1f58d"}, // fig82
    {"sun", "2600"}, // fig83
    {"moon", "1f319"}, // fig84
    {"star", "2b50"}, // fig85
    {"cloud", "2601"}, // fig86
    {"rainbow", "1f308"}, // fig87
    {"water drop", "1f4a7"}, // fig88
    {"snowman", "26c4"}, // fig89
    {"tree", "1f333"}, // fig90
    {"palm tree", "1f334"}, // fig91
    {"cactus", "1f335"}, // fig92
    {"sunflower", "1f33b"}, // fig93
    {"tulip", "1f337"}, // fig94
    {"leaf", "1f341"}, // fig95
    {"umbrella", "2602"}, // fig96
    {"crown", "1f451"}, // fig97
    {"house", "1f3e0"}, // fig98
    {"light bulb", "1f4a1"}, // fig99
}};

} // namespace assetgen
