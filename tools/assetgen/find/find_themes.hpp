// What the hidden-object panoramas show: for each level its place and the pool of Twemoji hidden
// in it, the place's own things first. The generator gives the level's spots (in list order)
// the level's pool and then the shared pool, never the same picture twice in a level, so no two
// close-ups of a level look alike.
#pragma once

#include <array>

namespace assetgen::find {

// Pairs a place with the pictures that may be hidden in it, as plain constant text with no code of
// its own. A level's theme is found by position in the table, and its pool is read from left to
// right, so the order of both entries and names carries meaning. When the place's own names are
// used up, the shared pool at the end continues the supply. The two overlap, for example 1f695 is
// in the city pool and in the shared one, so whoever draws from them has to remember what the
// level already used.
struct FindTheme {
  // Points to a string literal, as pool does, so it lives as long as the program and nobody frees
  // it. Compare it by content, since == on two such pointers compares addresses.
  const char* place;
  // The list is written as several adjacent literals that the compiler joins, so each line but the
  // last must end in a space: without it, 1f6b8 and 1f4fb in the city pool would become the single
  // name 1f6b81f4fb. Split on blanks, not by width, because names differ in length: 26bd is one
  // name, and so is 1f3f4-200d-2620-fe0f with its hyphens. The shared pool has two spaces at its
  // line joins, so a run of blanks has to count as one separator.
  const char* pool;  // Twemoji file names without ".svg", separated by spaces
};

// Levels count from 1 and the array from 0, so level 1 is entry 0 and level 7, the coral reef, is
// entry 6, matching case 7 in panoramaBackdrop. Nothing ties the two lists together but this
// order: moving an entry here without moving its case would hide reef animals in another place's
// backdrop. The compiler rejects a twenty-first entry, but a missing one goes unnoticed and leaves
// null pointers at the end.
inline constexpr std::array<FindTheme, 20> kFindThemes{{
    {"city",
     "1f695 1f68c 1f693 1f691 1f692 1f6b2 1f6a6 1f6a5 1f4ee 1f3e0 1f6f4 1f697 1f699 1f68e 1f6b8 "
     "1f4fb 1f4f7 1f455 1f4b0 1f5fc 1f6a2 1f6eb 1f4f1 1f3ea 1f3e6 1f6a7"},
    {"toy shop",
     "1f9f8 1fa80 1fa81 1fa86 1f3b2 1f9e9 1f3ae 1f3b3 1fa84 1f6f9 1f6f4 1f697 1f682 1f681 1f680 "
     "1f3a8 1f3b8 1f941 1f3ba 1f388 1f381 1f380 1f3c0 26bd 1f3be 1f3d3"},
    {"zoo",
     "1f418 1f992 1f993 1f981 1f42f 1f98f 1f99b 1f98d 1f427 1f43c 1f428 1f998 1f9a9 1f99c 1f40a "
     "1f422 1f40d 1f42b 1f9a5 1f9a6 1f412 1f43b 1f98a 1f99d 1f9ad 1f985"},
    {"pirate harbour",
     "2693 1f99c 1f5fa 1f52d 1f48e 1f4b0 1f419 1f988 1f41a 1f980 26f5 1f6a2 1f6f6 1f9ed "
     "1f3f4-200d-2620-fe0f 1f42c 1f40b 1f41f 1f420 1f421 1f99e 1fa9d 1faa3 1f3dd 1f511 1f451"},
    {"farm fair",
     "1f404 1f416 1f411 1f410 1f413 1f424 1f986 1f40e 1f407 1f415 1f69c 1f33d 1f383 1f955 1f954 "
     "1f345 1f34e 1f33b 1f95a 1f95b 1f9c0 1f3c6 1f3c5 1f382 1f9fa 1f41d"},
    {"funfair",
     "1f3a0 1f3a1 1f3a2 1f3aa 1f39f 1f3ab 1f388 1f36d 1f36c 1f37f 1f366 1f32d 1f968 1f3af 1f3b3 "
     "1f3a9 1f3ad 1f9f8 1f386 1f387 1f389 1f38a 1f3b6 1fa85 1f31f 1f3c6"},
    {"coral reef",
     "1f41f 1f420 1f421 1f419 1f990 1f991 1f988 1f422 1fabc 1f980 1f99e 1f41a 1fab8 1f9aa 2693 "
     "1f48e 1f42c 1f433 1f40b 1f9ad 1f93f 1f6a4 1fa78 1f31f 1f3dd 1f344"},
    {"space station",
     "1f680 1f6f8 1f6f0 1fa90 1f319 2b50 1f31f 2604 1f30d 1f30e 1f311 1f315 1f52d 1f916 1f47d "
     "1f4e1 1f50b 1f4a1 1f9f2 2699 1f52c 1f4bb 1f4fa 1f9ea 1f3ae 1f9ed"},
    {"supermarket",
     "1f34e 1f34c 1f347 1f353 1f349 1f34d 1f965 1f951 1f955 1f966 1f33d 1f35e 1f9c0 1f95a 1f95b "
     "1f9c3 1f36b 1f36a 1f369 1f9c2 1f96b 1f36f 1f9c8 1f6d2 1f96f 1f95e"},
    {"winter village",
     "26c4 2744 1f9e3 1f9e4 1f9e5 1f9e6 1f6f7 26f8 1f3bf 1f384 1f381 1f514 1f36a 2615 1f56f 1f98c "
     "1f43b-200d-2744-fe0f 1f427 1f989 1f332 1f3e0 1f6d6 1f9ca 2603 1f3d2 1f9c7"},
    {"dinosaur land",
     "1f995 1f996 1f30b 1f95a 1f98e 1f40a 1f334 1f9b4 1f422 1fab2 1f335 1f33f 1f344 1f98b 1f99f "
     "1fab6 1f985 1faa8 1f48e 1f3d5 1f9ad 1f427 1f41b 1f40c 1fab5 1f342"},
    {"fairy forest",
     "1f984 1fa84 1f451 1f52e 1f344 1f338 1f98b 1f40c 1f438 1f308 1f3f0 1f48e 1f31f 1f989 1f98a "
     "1f407 1f43f 1f994 1f41e 1f41d 1f337 1f33a 1f340 1fab7 1f9da 1f9dc"},
    {"airport",
     "2708 1f681 1fa82 1f9f3 1f68c 1f695 1f4f7 1f30d 1f392 1f9ed 1f6eb 1f6ec 1f6c4 1f6c2 1f4ec "
     "1f3ab 1f4f1 1f576 1f452 1f3a7 2615 1f96a 1f4d6 1f5fa 1f388 1f6e9"},
    {"train station",
     "1f682 1f683 1f684 1f685 1f686 1f687 1f688 1f689 1f68a 1f69d 1f69e 1f570 1f6a6 1f392 1f9f3 "
     "2602 1f381 1f4f0 1f3ab 1f415 1f6b2 1f4ee 23f0 1f4a1 1f6ce 1f9ed"},
    {"beach promenade",
     "26f1 1f3d6 1f41a 1f980 1f366 1f349 1f3d0 1fa74 1f576 1f452 1f965 1f9c3 1fa73 1f6df 1f3c4 "
     "1f420 1f42c 26f5 1f6a4 1f30a 1f334 1f367 1fa81 1f98b 1f426 1f9f4"},
    {"castle feast",
     "1f3f0 1f451 1f3c6 1f36f 1f356 1f357 1f967 1f36e 1f382 1f9c1 1f34e 1f347 1f56f 1f514 1f3ba "
     "1f3bb 1f409 1f984 1f434 1f6e1 1f5dd 1fab6 1f3f3 1f48d 1f4dc 1fa99"},
    {"jungle river",
     "1f412 1f98d 1f9a7 1f405 1f406 1f40a 1f40d 1f99c 1f9a5 1f438 1f98e 1f98b 1f41c 1f34c 1f96d "
     "1f34d 1f965 1f334 1f33f 1f6f6 1f98f 1f418 1f992 1f993 1f99b 1f3de"},
    {"market square",
     "1f345 1f955 1f952 1f966 1f336 1f9c5 1f9c4 1f954 1f346 1f951 1f34b 1f34a 1f350 1f351 1f352 "
     "1f353 1f347 1f348 1f95d 1f965 1f96c 1f9fa 1f6d2 1f4b0 1f9c0 1f35e"},
    {"school playground",
     "1f3c0 26bd 26be 1f3be 1f3d0 1f3c8 1f94e 1f3d3 1f3f8 1f94f 1fa80 1fa81 1f6f4 1f6f9 1f6b2 "
     "1f392 1f4da 270f 1f4d0 1f4cf 1f58d 1f58c 1f3a8 1f4d3 1f9c3 1f34e"},
    {"camp at night",
     "26fa 1f525 1f319 2b50 1f30c 1f526 1f3d5 1f989 1f987 1f98a 1f99d 1f43b 1f9a6 1f332 1f6f6 "
     "1f3a3 1f41f 1f36b 1f32d 2615 1f9ed 1f5fa 1f392 1f6b2 1f98c 1f9c3"},
}};

// Cheerful everyday things any place may hide, after its own.
inline constexpr const char* kSharedPool =
    "1f34e 1f34c 1f347 1f353 1f349 1f352 1f34d 1f95d 1f955 1f33d 1f344 1f330 1f95c 1f36a 1f369  "
    "1f9c1 1f36d 1f36c 1f366 1f9c0 1f95a 1f35e 1f950 1f968 1f96f 1f95e 1f9c7 1f355 1f354 1f35f  "
    "1f436 1f431 1f42d 1f439 1f430 1f98a 1f43b 1f43c 1f428 1f42f 1f981 1f42e 1f437 1f438 1f435  "
    "1f414 1f427 1f426 1f424 1f986 1f989 1f987 1f43a 1f417 1f434 1f984 1f41d 1f41b 1f98b 1f40c  "
    "1f41e 1f41c 1f422 1f40d 1f996 1f995 1f419 1f991 1f980 1f421 1f420 1f41f 1f42c 1f433 1f9a9  "
    "1f99a 1f99c 1f9a2 1f9a6 1f9a5 1f994 1f99d 1f9a8 1f9a1 1f9ab 1f337 1f339 1f33a 1f33b 1f33c  "
    "1f338 1f335 1f332 1f333 1f334 1f340 1f341 1f342 1fab4 2600 1f319 2b50 1f308 2601 2744 26c4  "
    "1f4a7 1f388 1f381 1f380 1f38f 1f390 1f3a8 1f3af 1f3b2 1f9e9 1f9f8 1fa80 1fa81 1fa84 1fa85  "
    "1fa86 1f3ae 1f3b8 1f3b9 1f3ba 1f3bb 1f941 1fa95 1f3b7 1f514 1f3c0 26bd 26be 1f3be 1f3d0  "
    "1f3c8 1f3b3 1f94e 1f6f9 1f6f4 1f6fc 1f3c6 1f3c5 1f451 1f452 1f3a9 1f393 1f9e2 1f453 1f576  "
    "1f455 1f456 1f457 1f45f 1f460 1f462 1f461 1f9e3 1f9e4 1f9e6 1f9e5 1f45c 1f392 1f302 2602  "
    "1f4da 1f4d6 270f 1f58d 1f4cf 1f4d0 2702 1f4ce 1f4cc 1f4e6 1f4ee 1f4eb 1f4f7 1f4fb 1f4fa  "
    "260e 1f4a1 1f526 1f56f 1f50b 1f511 1f5dd 1f528 1f527 1fa9b 1f9f2 1f9f0 1fa9c 1f9f9 1f9fa  "
    "1f9fb 1f9fc 1f9fd 1faa3 1f6c1 1f6bf 1fa91 1f6cb 1f6cf 1f9f3 23f0 231a 1f570 1f52d 1f52e  "
    "1f30d 1f5fa 1f9ed 1fa9e 1fa9f 1f697 1f695 1f699 1f68c 1f68e 1f693 1f691 1f692 1f69a 1f69c  "
    "1f6b2 1f6f5 1f682 1f681 2708 1f680 1f6f8 26f5 1f6a4 1f6f6 1f6a2 1f3a0 1f3a1 1f3aa 26fa  "
    "1f3e0 1f3f0";

}  // namespace assetgen::find
