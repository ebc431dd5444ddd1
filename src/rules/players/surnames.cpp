/*
 * Picks a surname in two steps: a weighted draw chooses an initial-letter group, then an even draw
 * chooses an entry inside it. The name tables, the list of groups and the draw table are constants
 * tied together by group number, so the order of the groups is part of the data. A name's chance
 * thus depends on both its group's weight and its group's size: "Irons" comes up 2/41 * 1/4, or 1
 * time in 82, while "Baker" comes up 3/41 * 1/115, about 1 time in 1572. No state is kept between
 * calls, so the same surname can be drawn again.
 */
#include "rules/players/surnames.h"

#include <array>

namespace pm {

namespace {

// The names of each initial-letter group in their fixed order. A name that
// appears twice is twice as likely.
// A: 52
constexpr std::string_view groupA[] = {
    "A'Court", "Aardvark", "Abbey", "Abbot", "Abbott", "Ableson", "Abrahams", "Adams", "Adamson", "Addams",
    "Addison", "Addy", "Albert", "Alcock", "Alden", "Aldington", "Aldridge", "Alexander", "Alford", "Alice",
    "Allan", "Allen", "Allerton", "Allister", "Allsop", "Allward", "Allwood", "Almond", "Alverstone",
    "Ambler", "Ambleside", "Anderson", "Anderton", "Andrews", "Angell", "Angle", "Ansell", "Appleton",
    "Applewood", "Archer", "Arkwright", "Armstrong", "Arnold", "Arthur", "Ashford", "Ashley", "Ashton",
    "Astley", "Aston", "Atherton", "Atkin", "Atkinson",
};
// B: 115
constexpr std::string_view groupB[] = {
    "Babbage", "Bacon", "Baden", "Badger", "Baggerly", "Bagnall", "Bagshawe", "Bailey", "Baines", "Bainton",
    "Baker", "Baldwin", "Ball", "Ballinger", "Bamber", "Bancroft", "Bane", "Bank", "Banks", "Bannister",
    "Barber", "Barker", "Barley", "Barlow", "Barnard", "Barnes", "Barnett", "Barratt", "Barret", "Barron",
    "Barrow", "Barry", "Barter", "Bartlett", "Barton", "Bassett", "Bate", "Bateman", "Bates", "Bath",
    "Baxter", "Beachan", "Bean", "Beaton", "Beaumont", "Beck", "Becker", "Bedford", "Bedford", "Beechcroft",
    "Beeson", "Bell", "Bellamy", "Benjamin", "Bennett", "Benson", "Bentley", "Beresford", "Beringer", "Berry",
    "Best", "Biggins", "Biggs", "Bingham", "Birch", "Birchel", "Bird", "Bishop", "Black", "Blackburn",
    "Blackmore", "Blackwell", "Blair", "Blake", "Bloggs", "Bloor", "Bolt", "Bolton", "Bond", "Booth",
    "Boulton", "Bowden", "Bowen", "Bowles", "Boyles", "Brace", "Bradley", "Bradshaw", "Braines", "Bramall",
    "Branch", "Brennan", "Brenton", "Briggs", "Bright", "Brindle", "Bristow", "Broadhurst", "Brock", "Brock",
    "Brook", "Brooking", "Brooks", "Brown", "Browning", "Brunt", "Bryan", "Bull", "Bullock", "Bunter",
    "Burke", "Burns", "Burton", "Butcher", "Butler",
};
// C: 74
constexpr std::string_view groupC[] = {
    "Caddy", "Cairns", "Caines", "Caldwell", "Callen", "Calvert", "Cameron", "Campbell", "Cane", "Canning",
    "Cannon", "Capper", "Carey", "Carnaby", "Carpenter", "Carroll", "Carruthers", "Carson", "Carter",
    "Cartwright", "Castell", "Castle", "Caswell", "Cawley", "Chadwick", "Challenger", "Chalmers",
    "Chamberlain", "Chambers", "Chan", "Chandler", "Channon", "Chapman", "Chilcott", "Child", "Chisolm",
    "Chivers", "Chorley", "Church", "Churchill", "Clark", "Clarkson", "Clough", "Clumby", "Clutterbuck",
    "Coates", "Cochrane", "Collins", "Cole", "Coleman", "Conner", "Conolly", "Conroy", "Conway", "Cook",
    "Cooper", "Cotton", "Cottrell", "Cousins", "Cowan", "Crane", "Craven", "Crawford", "Creed", "Crocker",
    "Croft", "Crooks", "Cross", "Crossman", "Crowe", "Cummins", "Currie", "Curtis", "Cutler",
};
// D: 43
constexpr std::string_view groupD[] = {
    "D'Cruz", "Dale", "Daley", "Dalton", "Daniels", "Darby", "Davenport", "Davey", "Davidson", "Davies",
    "Dawson", "Day", "Deane", "Dearing", "Dennis", "Dennison", "Dent", "Dibb", "Dickens", "Dickinson",
    "Dicks", "Dickson", "Didsbury", "Dillon", "Dixon", "Dobbin", "Dobson", "Dodds", "Donald", "Donnelly",
    "Donovan", "Dove", "Dowling", "Downs", "Doyle", "Drake", "Driver", "Drower", "Drummond", "Duckett",
    "Dury", "Dutton", "Dwyer",
};
// E: 30
constexpr std::string_view groupE[] = {
    "Eagle", "East", "Easterbrook", "Eaton", "Eccles", "Edgerley", "Edginton", "Edison", "Edmonds",
    "Edmondson", "Edward", "Edwards", "Elford", "Elks", "Ellery", "Elliot", "Ellis", "Ellison", "Elphick",
    "Elwin", "Emerson", "Emery", "Emler", "Endsor", "English", "Etherington", "Evans", "Everett", "Ewing",
    "Eyre",
};
// F: 36
constexpr std::string_view groupF[] = {
    "Faldo", "Falk", "Farley", "Farlow", "Farmer", "Farrell", "Farrow", "Farthing", "Fawcett", "Fell",
    "Feltham", "Fenwick", "Ferguson", "Field", "Fielder", "Filby", "Finlayson", "Firkins", "Fisher",
    "Fitzpatrick", "Fletcher", "Flood", "Flowers", "Follett", "Forbes", "Ford", "Foreman", "Forster",
    "Forsythe", "Foster", "Fowler", "Fox", "Freeman", "Freestone", "Frost", "Fulton",
};
// G: 41
constexpr std::string_view groupG[] = {
    "Gale", "Gallop", "Gannon", "Gardner", "Garnet", "Garrett", "Gates", "George", "Gething", "Gibbons",
    "Gibson", "Gilbert", "Giles", "Gillespie", "Glenn", "Glover", "Golding", "Goldsmith", "Goodall", "Goode",
    "Gooding", "Goodman", "Goodwin", "Gordon", "Gough", "Gould", "Gowans", "Graham", "Granger", "Graves",
    "Gray", "Greaves", "Green", "Greenwood", "Gregory", "Grey", "Gribble", "Griffiths", "Groves", "Gunn",
    "Guttrigde",
};
// H: 54
constexpr std::string_view groupH[] = {
    "Hackett", "Haggerty", "Haines", "Hale", "Hall", "Hamilton", "Hammond", "Hampton", "Hancock", "Hanley",
    "Harding", "Hardy", "Harper", "Harris", "Harwood", "Haskins", "Hathaway", "Hatton", "Hawkes", "Hawkins",
    "Hawthorn", "Hayden", "Haywood", "Healey", "Heard", "Heath", "Hedges", "Henderson", "Henley", "Herbert",
    "Herman", "Hewitt", "Hickeson", "Higgins", "Hill", "Hillier", "Hinchcliffe", "Hirst", "Hobbs", "Holden",
    "Hollins", "Holloway", "Holly", "Holmes", "Hook", "Hooper", "Hoskins", "Howard", "Howley", "Hudson",
    "Hughes", "Hulme", "Hunt", "Hunter",
};
// I: 4
constexpr std::string_view groupI[] = {
    "Ingleton", "Irons", "Irving", "Irwin",
};
// J: 9
constexpr std::string_view groupJ[] = {
    "Jacklin", "Jackson", "Jacobs", "James", "Jarvis", "Jefferson", "Jenkins", "Johnson", "Jordan",
};
// K: 8
constexpr std::string_view groupK[] = {
    "Keates", "Keegan", "Kelly", "Kemp", "Kent", "King", "Knight", "Knowles",
};
// L: 20
constexpr std::string_view groupL[] = {
    "Lake", "Lamb", "Lambert", "Lane", "Larkin", "Larkman", "Law", "Lawson", "Lees", "Lemon", "Light",
    "Lindsay", "Linton", "Little", "Lockett", "Lomax", "Long", "Lord", "Lucas", "Lydon",
};
// M: 25
constexpr std::string_view groupM[] = {
    "MacDonald", "MacIntosh", "MacMillian", "Major", "Malone", "Manning", "Marsh", "Marshall", "Martyn",
    "Marwick", "Mason", "Masters", "Masterson", "Matthews", "Maxwell", "McCarthy", "Melrose", "Merrick",
    "Middleton", "Miller", "Miner", "Morris", "Morrison", "Moss", "Murphy",
};
// N: 7
constexpr std::string_view groupN[] = {
    "Napper", "Nash", "Naylor", "Neilson", "Nicholls", "Norris", "Norton",
};
// O: 6
constexpr std::string_view groupO[] = {
    "O'Brien", "O'Donnell", "O'Niell", "O'Toole", "Oates", "Oliver",
};
// P and Q: 26
constexpr std::string_view groupPQ[] = {
    "Packard", "Page", "Palmer", "Parker", "Parsons", "Patel", "Paterson", "Payne", "Pearce", "Penfold",
    "Pepper", "Phillips", "Pickard", "Pitman", "Poacher", "Pointer", "Pope", "Porter", "Potter", "Potts",
    "Prescott", "Price", "Purvis", "Quaid", "Quincy", "Quinn",
};
// R: 13
constexpr std::string_view groupR[] = {
    "Rathbone", "Redfern", "Reed", "Reeves", "Reid", "Rennie", "Rice", "Richards", "Rimmer", "Rivers",
    "Roberts", "Rogers", "Ryan",
};
// S: 24
constexpr std::string_view groupS[] = {
    "Sacks", "Sanders", "Sandford", "Scott", "Sellers", "Sharp", "Shaw", "Shearer", "Sheldon", "Shelley",
    "Sherwood", "Shilton", "Simkin", "Sinclair", "Slade", "Small", "Smith", "Sparkes", "Staples", "Stephens",
    "Stewart", "Strong", "Sweeney", "Swift",
};
// T: 15
constexpr std::string_view groupT[] = {
    "Talbot", "Tate", "Taylor", "Thomas", "Thomson", "Thorne", "Thorpe", "Tinker", "Tippins", "Tomlin",
    "Townsend", "Trotter", "Turnball", "Turner", "Tyler",
};
// U, V, W and Y: 26
constexpr std::string_view groupUVWY[] = {
    "Underwood", "Uppington", "Uzzell", "Vasey", "Vaughan", "Vickers", "Vickery", "Vowels", "Waddington",
    "Walker", "Wallis", "Walton", "Webber", "Wellington", "Wells", "Weston", "White", "Whitefield", "Wilkins",
    "Wilkinson", "Williams", "Wilson", "Wise", "Woods", "York", "Young",
};

// Entry i holds group i + 1, and groupForDraw refers to groups by that number, so reordering this
// list would silently give the weights to other initials. P and Q share group 16, and U, V, W and
// Y share group 20. The spans only point at the tables above and copy no names. Leaving an entry
// out still compiles as an array, with an empty span at the end; it is the total checked below
// that would then differ.
constexpr std::array<std::span<const std::string_view>, surnameGroupCount> groups = {
    std::span<const std::string_view>(groupA), groupB, groupC, groupD, groupE, groupF, groupG,
    groupH, groupI, groupJ, groupK, groupL, groupM, groupN, groupO, groupPQ, groupR, groupS, groupT, groupUVWY,
};

// The group drawn for each n = 1..41: groups 1-20 for n = 1-20, then the
// extra chances of the common initials.
constexpr std::array<int, surnameGroupDraw> groupForDraw = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,  // n = 1-20
    1,  2,  3,  7,  8,  20,                                                          // n = 21-26
    1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 16, 17, 18, 19,                      // n = 27-41
};

// Adds up the real table sizes at compile time, so the check below costs nothing when the program
// runs. An entry listed twice, such as "Bedford", counts twice.
constexpr int totalNames() {
    int n = 0;
    for (auto g : groups) n += static_cast<int>(g.size());
    return n;
}
// Adding or removing a name stops the build until surnameTotal is changed to match. Only the sum
// is compared: moving a name from one group to another, or swapping two groups, passes unnoticed.
static_assert(totalNames() == surnameTotal);

}  // namespace

// Looks the weight up in a table instead of calculating it: a group is as likely as the number of
// times it appears there. Group 1 is found at n = 1, 21 and 27, so it has 3 chances in 41, while
// group 10 has only n = 10. An n outside the table falls back to group 1, which keeps the result a
// valid argument for surnameGroup.
int surnameGroupFor(int n) {
    if (n < 1 || n > surnameGroupDraw) return 1;
    // The table starts at index 0 but n at 1: n = 26 reads index 25 and gives group 20, n = 41
    // reads index 40 and gives group 19.
    return groupForDraw[static_cast<std::size_t>(n - 1)];
}

// The returned view refers to constant tables that live as long as the program, so a caller may
// keep it. A group number out of range gives an empty view, which a caller must not index or use
// as the size of a draw.
std::span<const std::string_view> surnameGroup(int group) {
    if (group < 1 || group > surnameGroupCount) return {};
    return groups[static_cast<std::size_t>(group - 1)];
}

// Takes exactly two draws, group first and name second. The second range depends on the first
// result, so the two cannot be exchanged, and an extra draw here would shift the numbers that
// later users of the same generator receive.
Name drawSurname(Random& random) {
    const int n = random.random(surnameGroupDraw) + 1;
    // Not empty here: surnameGroupFor returns 1 to 20, and each of those groups has at least 4
    // names.
    const auto names = surnameGroup(surnameGroupFor(n));
    // k is already an index from 0, unlike n, so nothing is added: for group 9 it runs from 0 to
    // 3, from "Ingleton" to "Irwin".
    const int32_t k = random.random(static_cast<int32_t>(names.size()));
    return Name(names[static_cast<std::size_t>(k)]);
}

}  // namespace pm
