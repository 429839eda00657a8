#!/usr/bin/env python3
"""Fetches the open data sets the build converts (`make data`).

Each set comes from its upstream Git repository at the commit pinned below, every file is
checked against the SHA-256 recorded below, and the few files a set's curators made from
the upstream files are made again the same way and checked the same way. Only when every
asked-for set is whole are they moved into the data folder, each replacing its earlier
copy; a failure (no network, an upstream that no longer has the commit, a file that is not
the one recorded) changes nothing there and ends with one line saying what failed.

    scripts/fetch-data.py [--into DIR] [--only SET,...] [--mirror BASE] [--sources FILE] [--list | --verify DIR]

--into      the data folder (default ${XDG_DATA_HOME:-~/.local/share}/vellumar-data), which
            the build reads when ../shared/data is absent
--only      the sets to fetch (default: all of them)
--mirror    where the upstream repositories are, as <BASE>/<owner>/<name>.git (default
            https://github.com; also VELLUMAR_DATA_MIRROR): a local mirror or another host
--sources   a table of sets in the form of SOURCES below, instead of it
--list      print the sets, their upstreams and licences, and stop
--verify    check a data folder that is already there (../shared/data) against the table,
            making the derived files again, without fetching anything
"""

import argparse
import csv
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# What each set is, as its notes and the README give it.
SET_NOTES = {
    "bsb": {
        "title": "Berean Standard Bible: the publisher's 66 USFM books and the Strong's-aligned words of each verse",
        "licence": "public domain (CC0 1.0)",
        "adds": "the BSB translation, its poetry and paragraph layout, cross references, text-basis notes and the BSB "
        "word-study source",
    },
    "vulgate_clementine": {
        "title": "Clementine Vulgate (Clementine Vulgate Project text), 73 books",
        "licence": "public domain",
        "adds": "the Vulgate translation and the Latin lexicon built from its forms",
    },
    "confessions": {
        "title": "Westminster Standards, Canons of Dort, Scots Confession, the ecumenical creeds (Creeds.json) and the "
        "traditional Heidelberg Catechism and Belgic Confession (reformed_standards_api)",
        "licence": "public-domain texts (Creeds.json: the Unlicense for the rest of its repository)",
        "adds": "the built-in confession documents, their proof texts, the topic details and the classic verses",
    },
    "ecumenical_councils": {
        "title": "The seven ecumenical councils in The Seven Ecumenical Councils, ed. H. R. Percival (NPNF II vol. 14, 1900): "
        "74 pages of creeds, definitions, canons, letters and acts, and the canon texts of Nicaea I, Constantinople I and "
        "Ephesus from the same edition's line copy",
        "licence": "public domain (1900); the pages' repository declares its works public domain",
        "adds": "the councils list and dossiers, the council documents the dossiers open and their canons' epitomes",
    },
    "eastons_bible_dictionary": {
        "title": "Easton's Bible Dictionary (1897), 3,962 entries",
        "licence": "public-domain text; JSON structure CC BY 4.0 (NEUU)",
        "adds": "the encyclopedia articles, topic descriptions and the topics Nave's has no entry for",
    },
    "bible_events": {
        "title": "Theographic Bible Metadata: the dated event table and the unbroken runs of verses of each event in one book",
        "licence": "Creative Commons Attribution-ShareAlike 4.0 International (CC BY-SA 4.0); the chronology made from it "
        "ships under the same licence",
        "adds": "the chronology: dated passages, the six ages, the gospel harmony and the kings and prophets",
    },
}

# The sets of ../shared/data that no upstream holds as the build reads them: their curators
# assembled them by hand from upstream files, in ways not published.
NOT_FETCHED = {
    "geneva_1599": "its verse table was decoded from a SWORD module in the 1599 numbering",
    "bcp_1662_collects": "it was assembled from Markdown files of several upstream commits",
    "hymns_openhymnal": "its catalogue reconstructs the lyrics from the scores",
}


# The sets and their files: "set <id>", then per upstream "upstream <owner/name> <commit>"
# and one line per file, "<sha256>  <path upstream>  <path in the set's folder>" (fields two
# or more blanks apart); a file made here follows "derive <rule>" as
# "<sha256>  -  <path in the set's folder>".
SOURCES = """
set bsb
upstream Asjas/berean-standard-bible 0519d7ed89dd1597d2fff41104ddbe04db6f3fda
4b921660daeea26a06c8381cf29814376d2cff839f9f3ff73a4a464b9b3509ed  public/bsb_usfm/01GENBSB.SFM  usfm/01GENBSB.SFM
aa3e204dce141bc6b1b4c9ffd6cab5044a86a252bdcc0a38e37565d2a2729ad8  public/bsb_usfm/02EXOBSB.SFM  usfm/02EXOBSB.SFM
336bfa36286d85f7b75830b9406d5306ea2f5c112039508fed4bf188705b061e  public/bsb_usfm/03LEVBSB.SFM  usfm/03LEVBSB.SFM
c579cdda3b525c5f12a2efc6e8b59e3980baebb9bfea2f32b5d5c50aab98f0b4  public/bsb_usfm/04NUMBSB.SFM  usfm/04NUMBSB.SFM
aa028a49190f469f2fd5b4434f742492b52de44c0be55127d4e642bc98888e9b  public/bsb_usfm/05DEUBSB.SFM  usfm/05DEUBSB.SFM
a824bc020e00ed54ae4b80390b082a02c4fd8d9514e2608670d9693b1ee5075a  public/bsb_usfm/06JOSBSB.SFM  usfm/06JOSBSB.SFM
481ca088ece76bfdfa6c49eb52918eef10f0f437b43e26828004280cb3536e79  public/bsb_usfm/07JDGBSB.SFM  usfm/07JDGBSB.SFM
2a5bd34f37a5dc4cbc798c034063dba0f52b998ff4ab9a78881df613018b9ab7  public/bsb_usfm/08RUTBSB.SFM  usfm/08RUTBSB.SFM
5a2fe2fcc9d376518835abb2cfbc3630f8671b4224a02c81467e7d31e983062f  public/bsb_usfm/091SABSB.SFM  usfm/091SABSB.SFM
f5255b76d572278aa87474ad9f558676a063f887942072fe61c12c01a3fa4110  public/bsb_usfm/102SABSB.SFM  usfm/102SABSB.SFM
daac007dd3beb62586e525c7254a6c3f016bbc8d8d6cfd5433101ab1d92ca35e  public/bsb_usfm/111KIBSB.SFM  usfm/111KIBSB.SFM
020b0aae0159f5148a7a37f36667bf80be03977a14a2ded9ef482dd80d731909  public/bsb_usfm/122KIBSB.SFM  usfm/122KIBSB.SFM
9136b4d3d9cb41cb871cee46913b7f30f591bbe7c489cde146f8834419a9b981  public/bsb_usfm/131CHBSB.SFM  usfm/131CHBSB.SFM
24f6031a8eeee605ce7c483ac141e61cb33939d985859f6d2ba6a2f06ba06da6  public/bsb_usfm/142CHBSB.SFM  usfm/142CHBSB.SFM
0a78f41612dff44b4a5ba512dcac3f80b32eb4740508ca607e073ebc9056916b  public/bsb_usfm/15EZRBSB.SFM  usfm/15EZRBSB.SFM
56ca33c62bb4f07736316480b62e52ae722e7ea321aae586ceab2277a46307bc  public/bsb_usfm/16NEHBSB.SFM  usfm/16NEHBSB.SFM
9fd43a3f482b92677126611cdc8f5ebad111f94e406a47bd9b5f6ec4cf08865f  public/bsb_usfm/17ESTBSB.SFM  usfm/17ESTBSB.SFM
01da30a30ba1659500fd4cc13f94d8a3dfb037d8d92b419259451a3e2c49d8e4  public/bsb_usfm/18JOBBSB.SFM  usfm/18JOBBSB.SFM
f133a9f1885966e4612f6823a37111e0c00ee378e224fb274092bb5366270dff  public/bsb_usfm/19PSABSB.SFM  usfm/19PSABSB.SFM
87c883557abb50ba69f8c74a8ba283b0ca34973931523394619ca7e5eedcb7e0  public/bsb_usfm/20PROBSB.SFM  usfm/20PROBSB.SFM
5af186a3e1fbb932ab57067b56815043c968f6fb712271c685673c1889ee919a  public/bsb_usfm/21ECCBSB.SFM  usfm/21ECCBSB.SFM
a8aaa1cbe0035dae31506db46540407c0b3d15cd4bf3f3fc1e5265e939169fcf  public/bsb_usfm/22SNGBSB.SFM  usfm/22SNGBSB.SFM
cabe3427d918e4cdc8d8cea8a3289504c8de6ef4f074ec156752482cb6324ff3  public/bsb_usfm/23ISABSB.SFM  usfm/23ISABSB.SFM
95aa2a6e9cdee1adf904c4b1f9f759168b29d23b9e4eabecbfca3ade7506c7c8  public/bsb_usfm/24JERBSB.SFM  usfm/24JERBSB.SFM
cedb44567069c8d4f362dbcacd599663fc1f6092d3a8cdbf8c0b8a65ac977e90  public/bsb_usfm/25LAMBSB.SFM  usfm/25LAMBSB.SFM
ee7c3e77fd4520ac7c8c58f1a4213e9cff9a63e1994a8fc6a5411a0663985346  public/bsb_usfm/26EZKBSB.SFM  usfm/26EZKBSB.SFM
81de2a6fe4205898ba2fc4614bcf332c96d56d2da48581958058bfb1b7663310  public/bsb_usfm/27DANBSB.SFM  usfm/27DANBSB.SFM
b3d30e013b92dcb5374ac6a9ea43578726ba9d2cec937a3254174092db3abdc1  public/bsb_usfm/28HOSBSB.SFM  usfm/28HOSBSB.SFM
3b1e643fe1c20e9b25f7da8855bf447a2c04f72c4e41f8a75557d0b6afc38ad0  public/bsb_usfm/29JOLBSB.SFM  usfm/29JOLBSB.SFM
d48e7147390c28e03c35a0f9828872fe1eae07fe660312c492e8b6cc5cb72ec9  public/bsb_usfm/30AMOBSB.SFM  usfm/30AMOBSB.SFM
dcad904a2f543a254c4c8c46c534d2a6c314a6faefab9520f9c4587e7520154a  public/bsb_usfm/31OBABSB.SFM  usfm/31OBABSB.SFM
e8c4a262fbab1e883c3c4acb18b196985e493d49bad7da7085eed101d314922f  public/bsb_usfm/32JONBSB.SFM  usfm/32JONBSB.SFM
a23a3a04a6b8b4b850344e274a76d667cc8037c85b91be6c94f0b55a5bb7b5c7  public/bsb_usfm/33MICBSB.SFM  usfm/33MICBSB.SFM
e0e4f895b55ddc9f2a4c3e7ee4e52c156e26ddbf6e490500e3270a91fcd847ad  public/bsb_usfm/34NAMBSB.SFM  usfm/34NAMBSB.SFM
26bc9a51c5a254473545445f8f952fd0b020096350f3c2b06c5341a332b3aba8  public/bsb_usfm/35HABBSB.SFM  usfm/35HABBSB.SFM
6c61caa603ab6538a5a5236359977f7973494792223a051ef16ebc9a6b215b78  public/bsb_usfm/36ZEPBSB.SFM  usfm/36ZEPBSB.SFM
89f698d0f1d3661732ee28a183809310989142e212d1e3bcdeb70fe391edd65e  public/bsb_usfm/37HAGBSB.SFM  usfm/37HAGBSB.SFM
51449dad89e2161fa5211394c3d58b76fb1544ae7bd248206a467e641033118f  public/bsb_usfm/38ZECBSB.SFM  usfm/38ZECBSB.SFM
b24527e6f0f08a49334f3207da393753f380489208fac8de13b63718f6d1a96c  public/bsb_usfm/39MALBSB.SFM  usfm/39MALBSB.SFM
db7a2783564dd6d6f59ac7c4e16ac3b6a334d3512b0fb7281118932741db0bcb  public/bsb_usfm/41MATBSB.SFM  usfm/41MATBSB.SFM
24663e114be1bd15d3065730cfe779bed2f583156d8134eedc89ccf54f95f3c8  public/bsb_usfm/42MRKBSB.SFM  usfm/42MRKBSB.SFM
4572bdba8f684a42a3d41f3098eaada8494ff339b66b5b23662ce63b689f9872  public/bsb_usfm/43LUKBSB.SFM  usfm/43LUKBSB.SFM
7b01a1c6b0dc98256796b06cd5822f05d3650d57f01da3b65e36ed574567bf53  public/bsb_usfm/44JHNBSB.SFM  usfm/44JHNBSB.SFM
a20acfc725301af473597ada25560c299032c79aaee391b03803662aa8aefe0d  public/bsb_usfm/45ACTBSB.SFM  usfm/45ACTBSB.SFM
668cab03ba1013fc330418038de02ffb9f3d06be40828e662173ce13680a794e  public/bsb_usfm/46ROMBSB.SFM  usfm/46ROMBSB.SFM
cc0638dc81c4bb6e1612a33c57f7c0a3c63a19b8e4a122ab466bc1b290df5b3d  public/bsb_usfm/471COBSB.SFM  usfm/471COBSB.SFM
6eb37dbb31a78a874cb2dd02b922aadae47842844770efa8526826fb21f646b9  public/bsb_usfm/482COBSB.SFM  usfm/482COBSB.SFM
f5a5b1c6445ab55aaeab03c886870f6d416f807f28e8e2d89c80cb8743b5805f  public/bsb_usfm/49GALBSB.SFM  usfm/49GALBSB.SFM
96cd6bf8b09ef1221e3496733bd86c5b1d3a8380513bd94648239884f1790026  public/bsb_usfm/50EPHBSB.SFM  usfm/50EPHBSB.SFM
74861acefb0b54a19e0be0514bf363f3e6dbb280fe7029595d47ec4a50bb678e  public/bsb_usfm/51PHPBSB.SFM  usfm/51PHPBSB.SFM
1c354eee3046d1cb86e502afe9b63fb39b3e7e469d2db5a14ffcd843f3e94ced  public/bsb_usfm/52COLBSB.SFM  usfm/52COLBSB.SFM
f0cf4f9110b79d5760a2c15ddde9c92d3d3d98781ee8d08e3740659b00f4bebc  public/bsb_usfm/531THBSB.SFM  usfm/531THBSB.SFM
f12fc4bb1b46ed2c3ffe0cffbc0b805afe4405d32597d1de6d828dcec7a46729  public/bsb_usfm/542THBSB.SFM  usfm/542THBSB.SFM
653b003fd70d14ebe5b18c203d0169ccdbdcc7f9c5050d0a806f16666dd4762e  public/bsb_usfm/551TIBSB.SFM  usfm/551TIBSB.SFM
9e0a76b77e102d475e213759f00cd54ebc955bb388c5c1c18d044bf3eaf785ce  public/bsb_usfm/562TIBSB.SFM  usfm/562TIBSB.SFM
324b06c357f48083abe90ba2cf169f40bc506ef006ae2e4a1bd4a045d4947ec3  public/bsb_usfm/57TITBSB.SFM  usfm/57TITBSB.SFM
4a0482727c37b3872a11c5f4bdd9de5191443334bdf54fcffa3abe35e3fdc2c6  public/bsb_usfm/58PHMBSB.SFM  usfm/58PHMBSB.SFM
aa7b21c2579fab0449edb6ffd221d03c0cf3e622f3eb2074cd6aec107d1a1b67  public/bsb_usfm/59HEBBSB.SFM  usfm/59HEBBSB.SFM
57971ac6d9584b191c70d0b0cad25ae9fa9dabf65092ff09582a776dec6b9272  public/bsb_usfm/60JASBSB.SFM  usfm/60JASBSB.SFM
1917ab977e55e7cc7849f8bb27daf0543b77f2e6e53f54bd9ee91b68975a340d  public/bsb_usfm/611PEBSB.SFM  usfm/611PEBSB.SFM
8aade0cfe98ee2c5509d24b8934d396939da375c9403a06baa8fa771dd454193  public/bsb_usfm/622PEBSB.SFM  usfm/622PEBSB.SFM
0a37a54626d697c43cf8c71f390f69c5eb721130dfe430826228890c2930c95c  public/bsb_usfm/631JNBSB.SFM  usfm/631JNBSB.SFM
3927007988e27427ba27acaca20432429d8fcaef572cc38b2ffb254a73e7df28  public/bsb_usfm/642JNBSB.SFM  usfm/642JNBSB.SFM
23205a663c363eeada0842512c0ef6ad3c71bdc4f833a303b0467c7952d612b2  public/bsb_usfm/653JNBSB.SFM  usfm/653JNBSB.SFM
94a5eb6780353620c87e38bdcd47d65bb9625748b84b66e65b53933484720fec  public/bsb_usfm/66JUDBSB.SFM  usfm/66JUDBSB.SFM
e8910d556d26a204555f04d2d61d04449a280f6b4b41f2dc533ae935a4de4fc2  public/bsb_usfm/67REVBSB.SFM  usfm/67REVBSB.SFM
upstream BSB-publishing/bsb-data-output f2a801c20284c8bbbffd1b83e049f4a1515552cb
ee7c94ace921c03d8aa94b136e3f104f8e7ca5b5b6af4b7bf6b64f508fef127a  base/display/1CH.jsonl  strongs_display/1CH.jsonl
8faad28edef61851a092d4a3720658544e692e8c060919bde33c421c73b4a7d4  base/display/1CO.jsonl  strongs_display/1CO.jsonl
f349008f8bcb7e6a4b8e4b8f401fd22452727aae57fd370a156a6e2c17e56b16  base/display/1JN.jsonl  strongs_display/1JN.jsonl
d162c6768aba7dcfe099f9ea83da9aa0da78e70b47df5f755af82ad7c22ae4d5  base/display/1KI.jsonl  strongs_display/1KI.jsonl
85fbecd2d5ba4722b6e4e43e0e37743fb0ac17793a05115ff8a38294caba3c03  base/display/1PE.jsonl  strongs_display/1PE.jsonl
71778ef172425f4701d0abd9a0cb077619cace2ad640a5679e6d4b2d6c301859  base/display/1SA.jsonl  strongs_display/1SA.jsonl
c405dae40e358b3d401b219350a8852790a8b7ee56cf89047f80849a190dc750  base/display/1TH.jsonl  strongs_display/1TH.jsonl
4064f84c60d1bc8ddd58eec58bd03905053f1bb00929f51b6fd43d45fcd10866  base/display/1TI.jsonl  strongs_display/1TI.jsonl
afdab4eff162bdc3bbaed88764b362412bef8dc8dccf8555b8b288579f7980da  base/display/2CH.jsonl  strongs_display/2CH.jsonl
dcb0279efc308f2b0838c1dc171854017062ef4cc09e689206ea3c6945d9f3c3  base/display/2CO.jsonl  strongs_display/2CO.jsonl
bace3da10a84365fa189953324084f91c9201cb6dd9a2b4e99626adedb581f8d  base/display/2JN.jsonl  strongs_display/2JN.jsonl
e2278c7d31a09a78fd98440478fc41dbd602084654c5ebdc3b0dab3d1125840e  base/display/2KI.jsonl  strongs_display/2KI.jsonl
888d0b7de7e2eeca8e2fe9a903fc6ab037ee9a30e7e99a983929c0b3ba29b5d5  base/display/2PE.jsonl  strongs_display/2PE.jsonl
27174401197d6a3faee3b9c32e15188b7141b2544dd66e2cb864892dca974017  base/display/2SA.jsonl  strongs_display/2SA.jsonl
d452f1255eac14f2cca4135dd5400d4d924e4804668d92a8da12ac8f469da781  base/display/2TH.jsonl  strongs_display/2TH.jsonl
67e82e5dac23cbb15a2ab4eb33e4deac89bd60a19d8b473b686ad408bc87e4be  base/display/2TI.jsonl  strongs_display/2TI.jsonl
9666931d0cd643bf5be9eaff679bc5b7773d5abc27aa82b8622f3ac65b91ca21  base/display/3JN.jsonl  strongs_display/3JN.jsonl
54b6fa10c514c7bbfa703e7da9330dc31fbbe8285cbc746ff5cd2ed4ec986924  base/display/ACT.jsonl  strongs_display/ACT.jsonl
f1ddabed99a2a7f8a14b7dd6e57f9e008ff45f19387f9b831432b503750c7430  base/display/AMO.jsonl  strongs_display/AMO.jsonl
f0f26a099e75c41d1634bf080633a977db22902f405d1b37cccb9932de1629b0  base/display/COL.jsonl  strongs_display/COL.jsonl
1e9a7483f4ddd35fc2a7e9632c7d9f5593e556bf2517f98079a6c7d8bfdb488e  base/display/DAN.jsonl  strongs_display/DAN.jsonl
ffcf510aaf15ae8849baf54eae271eb479bfcdba96dab2f041eb9714d416a51c  base/display/DEU.jsonl  strongs_display/DEU.jsonl
bfac113edfd9003605d56a9c042a063e016dc42e21214a141719f3ae6042f53d  base/display/ECC.jsonl  strongs_display/ECC.jsonl
e488070d414bea989d2f8cc7362522d9b3528e877f75c1e209d89d1354ec8a04  base/display/EPH.jsonl  strongs_display/EPH.jsonl
94a0726692c28cdce3b22b625a46ca37112f5b29b4b8bd6b0766365f137cfc46  base/display/EST.jsonl  strongs_display/EST.jsonl
04a87f32d6088cae9bfaae78243e0a27bb09d7a9c14278879705d024c844d2b8  base/display/EXO.jsonl  strongs_display/EXO.jsonl
cb210b89ed1aafc9d4afe8f8439c50489da2a24aa250c3e321462d0d508e7029  base/display/EZK.jsonl  strongs_display/EZK.jsonl
04c7c5d8ad2924225f18b961621b2f871f4be273afbc4ce40ec0f5ad7f10d64a  base/display/EZR.jsonl  strongs_display/EZR.jsonl
04becd27540ac84c60e2ad52afe111a0387148e93b8042b9714b32d824431482  base/display/GAL.jsonl  strongs_display/GAL.jsonl
b00861fce9893fee917ea4d4b79c0ab670e746e1384ffde286ee9f72a6726f25  base/display/GEN.jsonl  strongs_display/GEN.jsonl
7bf21075b475ab3aef1dcf2a5e4d08e740bcc5916600c83b20dbf1645fe827d6  base/display/HAB.jsonl  strongs_display/HAB.jsonl
c003b491d2891e5274513ee98cc8d402e92c2c33a5d62b00221b38da318f7614  base/display/HAG.jsonl  strongs_display/HAG.jsonl
7e52c4dc41c8300c013c53793c05bbaf4f046aefcbb7de4023f888f540fafb98  base/display/HEB.jsonl  strongs_display/HEB.jsonl
716310540d81cfa5dc0b27ff0de053a8159bf88f22698c3515998a41933f1e0a  base/display/HOS.jsonl  strongs_display/HOS.jsonl
9b351ae25c04b01eecaedb5c579cd7067ae1c7f0ed5c75451913885d6c407117  base/display/ISA.jsonl  strongs_display/ISA.jsonl
66eed8a8e5b1eadb4b401999b6a394d184ebc0985f36ab9bb13b6b1a88b3c9ee  base/display/JAS.jsonl  strongs_display/JAS.jsonl
e6b1844cef6fd9d42380599307932d009de80c32b4b87ee4b22d8b7cc4226301  base/display/JDG.jsonl  strongs_display/JDG.jsonl
c66a9d876b11d7103f7873fa64a5550c8d55866bdeee02ff1bc6e8c9e0551a7c  base/display/JER.jsonl  strongs_display/JER.jsonl
7c59fa3c28c5f756cace6819860170cbbb05bfa55e6a459dbcbcda53c07363e9  base/display/JHN.jsonl  strongs_display/JHN.jsonl
acf532b53c3c29a72c091c4c35f8cf641831288a9c84f4346905afedb536540b  base/display/JOB.jsonl  strongs_display/JOB.jsonl
43dbb93836119bf52a0a502a8eb8867f7082800a27193e37770f3003ba7c7640  base/display/JOL.jsonl  strongs_display/JOL.jsonl
a7827627e4eebd31ebb66f50543c5ff8a6bf83dc35f9467f069454f6457855a5  base/display/JON.jsonl  strongs_display/JON.jsonl
bc3d15f8765a9bd6556c6f14949634010736cefb2e0b748cd7088370ac8f0809  base/display/JOS.jsonl  strongs_display/JOS.jsonl
f0a49ec7a414af9f213bf00402c23eda0271fc509fd6b464c2d492ffe893bb91  base/display/JUD.jsonl  strongs_display/JUD.jsonl
7bf720b42db98c3396a01b310a47b971c69d9985123b5509fd3fe7414009dbbe  base/display/LAM.jsonl  strongs_display/LAM.jsonl
08d64bc0a59beceb17bb9914dfd8c0bd3a777394f6207206a68799954765d748  base/display/LEV.jsonl  strongs_display/LEV.jsonl
6928d89dd0fb44a34bab511d6ab1731cd6bbdb7a71589b9da596e5391b896c42  base/display/LUK.jsonl  strongs_display/LUK.jsonl
e4c874026f53885906459d7499dd036ce78bbbdf7551cf858247b24da68da0b7  base/display/MAL.jsonl  strongs_display/MAL.jsonl
947864b780a303ac1fae8b065a8d0c4d74f209aba7cec61625b4f908b4067bac  base/display/MAT.jsonl  strongs_display/MAT.jsonl
5bbc96dde2705548dcc0c0025c1705183d09e25c75ba30870a4544d217ad783e  base/display/MIC.jsonl  strongs_display/MIC.jsonl
59b6390b26b81c0d7b397fe2e3a0775299fa808cdfcfb4d6accc424491a11417  base/display/MRK.jsonl  strongs_display/MRK.jsonl
3a939bd412cb3f4f706203f834d24c865ba3c48a809b0cd6b74021befac9efc1  base/display/NAM.jsonl  strongs_display/NAM.jsonl
39a6c7f8fcb9a048f5d413238565557faf7feee5d23ba938dbefb6647835fa04  base/display/NEH.jsonl  strongs_display/NEH.jsonl
17067b467e33196266649225e89435705a70baca376b3f547bf99bd15fac6acd  base/display/NUM.jsonl  strongs_display/NUM.jsonl
6cb5134ceb69f3effbb3388e3904212ab556e037af58064a6c92b2d5120a2de4  base/display/OBA.jsonl  strongs_display/OBA.jsonl
39460a72a5e66d0464507886759051774b3b06584e771f541292611a25171fcc  base/display/PHM.jsonl  strongs_display/PHM.jsonl
606a8f4b6cb92ec2a28fccbd31367b2868dbd96814a39870b819c842d33184e1  base/display/PHP.jsonl  strongs_display/PHP.jsonl
6e52e6cc84405d4a3adfb514679da581259c8f6580c34df1eda390f6ee79fcf7  base/display/PRO.jsonl  strongs_display/PRO.jsonl
e314f36f34db6fca8e1aa2a81e36eee5f261e0ed909bc6c559cca6a75fafacd6  base/display/PSA.jsonl  strongs_display/PSA.jsonl
24cc34f1c4d694e7537857eb5e136b18bb340610330e01a82aa42d314e19f7af  base/display/REV.jsonl  strongs_display/REV.jsonl
55d4cd173725d04c91648688f799c2c6494eefa0cc39632369fd9cf2ace4816c  base/display/ROM.jsonl  strongs_display/ROM.jsonl
7aede487aa001419915030403e22b28108d23098f286a56904fad9645a0725b0  base/display/RUT.jsonl  strongs_display/RUT.jsonl
250a7f20043d886d71cf3e7520fc6c0e512ad589bd67fd20b250dcec357c0812  base/display/SNG.jsonl  strongs_display/SNG.jsonl
bc4b58f8a8092d898792ef1a23315c80a8d8e1e821939bd7e326ab1e34dc562c  base/display/TIT.jsonl  strongs_display/TIT.jsonl
2a2ac7b3455046900c6bdb6f3a7567c54169a7453ba948df193ae0af312184f1  base/display/ZEC.jsonl  strongs_display/ZEC.jsonl
c07067ee29a24cd393da3607935cec665693b2ad7976bea3dadc1cadeda1ffd9  base/display/ZEP.jsonl  strongs_display/ZEP.jsonl
86df70431beda9cf5f9656bed52990468baa7e1b672537a99a9c3aa76a7c1309  base/headings.jsonl  strongs_display/headings.jsonl
set vulgate_clementine
upstream BibleGet-I-O/Clementine-Vulgate d57e2cde0cceda0d073ea9efc1fee616bcfeb2c1
8a0da19500fe4c2453287b9047480aae0a813972d0ba086604daaf13b0bfba08  src/utf8/1Cor.lat  lat/1Cor.lat
661765a0236748968c1389d4582a1ac3bcc5c7d1bc29accc1c0445539418345f  src/utf8/1Jo.lat  lat/1Jo.lat
470032b2aa91afcfed3dc526e6e06330925164213bdf5f7cc134f0e11794d631  src/utf8/1Mcc.lat  lat/1Mcc.lat
ffcff1702ea52d95e8defca30483d4b399a73a658eb0b32fcc48eb0c96c3f7dd  src/utf8/1Par.lat  lat/1Par.lat
3157ebe114cc475d4b2382bc9b5009e1fef151902a615d59183672fe8ea1bc0b  src/utf8/1Ptr.lat  lat/1Ptr.lat
7686606f46a5fac069373fc4b6af0061dd4359512401e916d5946956cc6c0729  src/utf8/1Rg.lat  lat/1Rg.lat
d9c9263171d1d20738220a47552783b53f21783871ed3a9bc318d2b45de77548  src/utf8/1Thes.lat  lat/1Thes.lat
9ff788f2f556fbb0a916e9a2d8911c1907d11ab1bdd4df5380825744de5dd646  src/utf8/1Tim.lat  lat/1Tim.lat
fd4d562811a3d481ff492bf3bcc48e918938b0ba1d5ab7f919c38862875148a6  src/utf8/2Cor.lat  lat/2Cor.lat
94243e67ea34de419059d8833f67f05e3b0fc6947f29e04fd17675956eed111c  src/utf8/2Jo.lat  lat/2Jo.lat
bf29432fece1a55599a0401e2f1deb85a3642a34e4d31a647a6d0bdf0fab4548  src/utf8/2Mcc.lat  lat/2Mcc.lat
3e9b86232826da1aae2da04bb917102468ebb63018538cf59f3ee521599d05e9  src/utf8/2Par.lat  lat/2Par.lat
48034848e53315b6bbee48c779ec75e92a3e1157369b47f04631083c62c5fed3  src/utf8/2Ptr.lat  lat/2Ptr.lat
90f964bfe1ddad9ba2d8ed0dcb1bd0968ba9049f36500ac3129f00061e44a009  src/utf8/2Rg.lat  lat/2Rg.lat
e532ea7a9eefd8d413948002d9d9f88a8e1e7cec2901084af85d681746ef3ab7  src/utf8/2Thes.lat  lat/2Thes.lat
4b7a952f4189c1baba18fadb9b5f7e34cf8ab107f8cb5469a25cf17ffbf52210  src/utf8/2Tim.lat  lat/2Tim.lat
14948b99f02be9366da6de5d3823e49f82a24d2076377fd997d3dbca8868be8c  src/utf8/3Jo.lat  lat/3Jo.lat
55c24d1a7dacef795e6b11eaa1d49cefc21e25ec0f4a7c85cb28e00a79718d80  src/utf8/3Rg.lat  lat/3Rg.lat
3dc762b069e6a2e63f4f3dab3bf51e0bc083ab06ab71673d0c4d26c9f8087f75  src/utf8/4Rg.lat  lat/4Rg.lat
31f3ca335704d1cbd469494af3f02bc818aae24e101ec1e4b030547e2de1c8cf  src/utf8/Abd.lat  lat/Abd.lat
094ee943c0ebf0d009c06bdc7aa6d7d013e736c583227273c2397c23e9d33bbb  src/utf8/Act.lat  lat/Act.lat
5bdc4974624a0e5a65f068710e0c698a104f3b386713a50510495494ac740e14  src/utf8/Agg.lat  lat/Agg.lat
4a99e9038909df27247af78af6a6e107a7ee5052208d5e760e476227b47ec967  src/utf8/Am.lat  lat/Am.lat
862678c747c2dbf1a877bd1bc440eafe726036282b82201a66c90cc4120be578  src/utf8/Apc.lat  lat/Apc.lat
d59a75017d3bf1fde9029197be5b5743c05a700a892af240a7c2d4a33a5ecb07  src/utf8/Bar.lat  lat/Bar.lat
6c4f85756e85827de10cd4a97fd4ba780f0be3800bc349e879bc8d498d998078  src/utf8/Col.lat  lat/Col.lat
5fb1f87463884b8a108de309c622bd522430cef29c636fa04d69d3f8141dd814  src/utf8/Ct.lat  lat/Ct.lat
2b0fa9954a5e917b8544d7bd91832d6c4f83a281198bdd7f8c6b7c6a394293c0  src/utf8/Dn.lat  lat/Dn.lat
3933971a4e7a45c92fbe99f667db7112827c33a4ff4dbb2ae0e750b5f98eebb3  src/utf8/Dt.lat  lat/Dt.lat
2aea7cbc416228bb6df7336479d47539d26717ab7b7dfee3cb34dc35fa81f9a6  src/utf8/Ecl.lat  lat/Ecl.lat
6017b8ea6a53f7c6de0569c2d766708304651f440161d71c0193726f5d6a979f  src/utf8/Eph.lat  lat/Eph.lat
fb99a731b5d1817a3e06b33de1a6753c58de7a22e6555c8cb0cfc8224c166a27  src/utf8/Esr.lat  lat/Esr.lat
8d4837ecc29e2d55f8aa71a8e32d575627f73262b8d1d0c716feb203926e3fee  src/utf8/Est.lat  lat/Est.lat
0eb3d4c7368dc157adc78a9c54ed55d528159dee150d837e1ebbaa4884ee9194  src/utf8/Ex.lat  lat/Ex.lat
356fa1952d2c93a576362934577f3581ab451d81521caa36591002c40444fd75  src/utf8/Ez.lat  lat/Ez.lat
09d8910e43e355f08e2ae52e2592adf8af9d864c40ae5101c353b6634a595c05  src/utf8/Gal.lat  lat/Gal.lat
818d7bb5b3f88081c2fc09643dc4a5d799e93300bc1fd0c985ee0f74ccce4ad7  src/utf8/Gn.lat  lat/Gn.lat
5c8c0b9b08100794b7b98e199e30519346f7f22792943d40e5a5c7b2c0bbac6f  src/utf8/Hab.lat  lat/Hab.lat
11c22b41da60afec7045b60f22d7ff5069d296cc5180f1d596b0194432428dd2  src/utf8/Hbr.lat  lat/Hbr.lat
e0170bfc47e0baa9e10f411fee26d965ff676fe744c5cbfc912873f4f3d9f39b  src/utf8/Is.lat  lat/Is.lat
e8b81d08c3f279f176b52c2c204053aae5d4cdeac0a2f28329248be0eacae639  src/utf8/Jac.lat  lat/Jac.lat
7c4444bfe5db6e38da5573f91c1f5d2bb2ac9d9d557364ba784333328f80df37  src/utf8/Jdc.lat  lat/Jdc.lat
dcfe351f1ec8e36be64ead0a0b7bb6eea7bf186d5c9bad666c21745a1123ff43  src/utf8/Jdt.lat  lat/Jdt.lat
e15ac759a5f4bf10dadc5f8577fc39eb74ba6d855ca89e852d1b231fb3f0451a  src/utf8/Jo.lat  lat/Jo.lat
6e1127c8dfe2522e90773ba11e690c10309947430f9a23b68cfdfa14c683cc3a  src/utf8/Job.lat  lat/Job.lat
34e331a8c02c42c652bdd64a8aa6da6faf840fd001c4012ca900831a94d709d7  src/utf8/Joel.lat  lat/Joel.lat
eff9e383107821623a99ae0ca6045ec04182f630e44580d9ae4b920664490496  src/utf8/Jon.lat  lat/Jon.lat
eca8475514ff583fa9fef9deeb28d942f5b5509ec3eb553413ad54f3800ddb59  src/utf8/Jos.lat  lat/Jos.lat
8bffdb0b6a2f0c2344a158ce42b7954d23a1f0998aa68f5a7e858ec44931a70f  src/utf8/Jr.lat  lat/Jr.lat
7211bde20948f2156ae1af919ea73d1f50a9d16911a6c6115d45998fd12582a5  src/utf8/Jud.lat  lat/Jud.lat
702cb7fb9dfd75b4e93a41021373c19d40a0280552d26f0f539f4c0c8fcc7fa1  src/utf8/Lam.lat  lat/Lam.lat
938bdc5d4fd391a58f91f5c3facca3d8b8f526d4cb249250e617f85e44687eaa  src/utf8/Lc.lat  lat/Lc.lat
8c04994f0f2ac92a7b828776e6d63f723fa9049e6be5562916fabac5e0480241  src/utf8/Lv.lat  lat/Lv.lat
2029b6f25087a247d3912580f34a00a9d4f2641977a774706686a86de5d1c6e8  src/utf8/Mal.lat  lat/Mal.lat
d41edf793fe0b7438ff85bc159cac3ab5cc73b077f795f3a6843d2e4cf9ab9b2  src/utf8/Mc.lat  lat/Mc.lat
12383c60dae7266df4196559ea1a3e1ca8591d6a99895632c0bce461316ef871  src/utf8/Mch.lat  lat/Mch.lat
2295d399af16b24eab6c21d8713135781682d6e4c0c6e6a5a34f4b6a7fc8ece3  src/utf8/Mt.lat  lat/Mt.lat
243203d436f50ed2b4819d3fc8568d94c9628c4a8596fc7dbfffe54d3d2fe0f9  src/utf8/Nah.lat  lat/Nah.lat
f9fb40cb43e6b4b5abd0afde864b46e23089105b7ab4ace24a7ef3249e3dfa98  src/utf8/Neh.lat  lat/Neh.lat
b6a1338f125ef78d1632d84e0f04f03c6d4633fb86d9acba078fe81989720326  src/utf8/Nm.lat  lat/Nm.lat
05605d86b549c9e22c2a8fb860127ba59bd844539f64a2cfa71d67904cb098ef  src/utf8/Os.lat  lat/Os.lat
1040f5a4017ab67074cdcb89f2a93839aa72372c5bf7bdfdd69919b95cbbb589  src/utf8/Phlm.lat  lat/Phlm.lat
741069038bfaee568136b4436c4969c6038b47aca0da728d255a96243116f103  src/utf8/Phlp.lat  lat/Phlp.lat
bf809c7097a2dd91c387b91fc1fee9f5c56323956f802a4dbf7b3be19052b8e2  src/utf8/Pr.lat  lat/Pr.lat
ce7aa84d7560a13346a55c2ed14830dd00ece9c2ac823eba79fc04d84f2dcc23  src/utf8/Ps.lat  lat/Ps.lat
d1082b374e5e17c2c4ba9162dab1270aac25f10fc0d2da4260ce9446a2ea2d50  src/utf8/Rom.lat  lat/Rom.lat
53e8f5518631019a9d62acd834b8ae52c63681ccd5671930f84fb05e35bac834  src/utf8/Rt.lat  lat/Rt.lat
9b61545e81565dfa26a900871e098f4a4495099c50fd566e2875e7b76a6f4255  src/utf8/Sap.lat  lat/Sap.lat
4df3433a0d5b7fb637b2b0559ef56b3ace0bc698c62c3449a83b33700583f446  src/utf8/Sir.lat  lat/Sir.lat
f591256b438924756b1af3441bb64b77788ace3f93b00f0191ad2350f4b902c9  src/utf8/Soph.lat  lat/Soph.lat
be881235192ccbc93ae0c740b061304991fda6a177106862062e4a97ebeaded8  src/utf8/Tit.lat  lat/Tit.lat
94c50da5dcfb12185c12db519cbcb9085d25882567b9088c403bdafefde794c6  src/utf8/Tob.lat  lat/Tob.lat
c34100bace03b196f42a7c22372fdb2f80aad7ecb3eb7e3828986e7568dd5424  src/utf8/Zach.lat  lat/Zach.lat
derive vulgate-tsv
81f91460b1a530e4a8eee02fb009ac72dbf9e8cf9acb2db78966c9de91008507  -  vulgate_clementine_verses.tsv
set confessions
upstream NonlinearFruit/Creeds.json 73e530a117e1cc17b08710ab11ffb70e06979443
ae555f807860f7793c575e4c04484d391dcf3a52477e9d6fc987779b60ce0502  creeds/athanasian_creed.json  creeds_json/athanasian_creed.json
1fcda5d0ad26b856e0c7d9446fac3877d2497758a15751bdd355812b26877d9c  creeds/canons_of_dort.json  creeds_json/canons_of_dort.json
4b08bff9b357ca6bbdf3a24277556e1806a63f3762f6fa8c0798e2d9cbe3fcda  creeds/chalcedonian_definition.json  creeds_json/chalcedonian_definition.json
6858d88423ab59127a27b450fc69a48afd786e464e387f1cb7ddea757cc759c7  creeds/nicene_creed.json  creeds_json/nicene_creed.json
f7494e79b558c8a8f2b9ab2bc2e939ebc1e1270cbdd23816153e4cf2790a5e91  creeds/scots_confession.json  creeds_json/scots_confession.json
90f793e3444f9a6a834c29fc7b6ba21250b33e92979525b5d5158bed16c24f06  creeds/westminster_confession_of_faith.json  creeds_json/westminster_confession_of_faith.json
755274a3ba67aa840021dcefde55e357851a95f87daab52bcd2407d131d7cab5  creeds/westminster_larger_catechism.json  creeds_json/westminster_larger_catechism.json
c73c894d4896c63b44dedd4a91ebc7261682850b088ccf0d33f21d9073ce880c  creeds/westminster_shorter_catechism.json  creeds_json/westminster_shorter_catechism.json
upstream ryanpeacock/reformed_standards_api 5911180ee5724141f03f5397dd761d23a4fe2026
ca17b077329a060ea3096ac19161888f1180d92be8ce6aea5dccb9b71268be32  data/raw_text/heidelbergCatechism.txt  reformed_standards_api_raw/heidelbergCatechism.txt
5dd6548e30a52827d13ee818457392f2ea90715629da0757fb772158f3d39a84  data/raw_text/belgicConfession.txt  reformed_standards_api_raw/belgicConfession.txt
derive heidelberg-json
441f0964d2c6821ae891fcecb43c720f9ca7a9ef826b450a2f371c7c57e5049b  -  heidelberg_catechism_traditional.json
derive belgic-json
0e3f9f0474318a3770f3d2c48d21ccef3c486eeded420b11f9cb199fae613d5c  -  belgic_confession_traditional.json
set ecumenical_councils
upstream HistoricalChristianFaith/Writings-Database 9f0c3eba4f01134f390dccaf3982e242bdfe7d53
44c44149b92c67056348ea4190130ec67eda1ba3b80cba15b162816b01abf024  README.md  hcf/UPSTREAM_README.md
b7cc84fb13cfb1e2d628e951e242bf342a457167bc64fa7461b5ba1f53e42a9a  Council of Chalcedon of 451/Session 1 Extracts.html  hcf/Council of Chalcedon of 451/Session 1 Extracts.html
b309d01a4880d2b9aacd14a078fdd70661a8e2aa85731f719ce6852f102ad63b  Council of Chalcedon of 451/Session 12 The Decree with Regard to the Bishop of Ephesus.html  hcf/Council of Chalcedon of 451/Session 12 The Decree with Regard to the Bishop of Ephesus.html
d02db5b91a95fb3f1a9de2db2f8ec9dd0ea0e72b5b795cfc577c6308fc052842  Council of Chalcedon of 451/Session 13 Decree with Regard to Nicomedia.html  hcf/Council of Chalcedon of 451/Session 13 Decree with Regard to Nicomedia.html
69b96e4c3b0568fba747913acd60be8ef4a498649b78a41b1e663701f64c817d  Council of Chalcedon of 451/Session 16 Extracts.html  hcf/Council of Chalcedon of 451/Session 16 Extracts.html
d437fb4d862ab6843a1c45d39e3f839da1bedfd37867b341ce67d78bd39ec9f4  Council of Chalcedon of 451/Session 2 Extracts Part 1.html  hcf/Council of Chalcedon of 451/Session 2 Extracts Part 1.html
36bb138690a4d98fe3810503ebdabf547065d7cb072706a7459bc4809f586b59  Council of Chalcedon of 451/Session 2 Extracts Part 2.html  hcf/Council of Chalcedon of 451/Session 2 Extracts Part 2.html
69e0a30a272651a6b1fa3c415054ad10d420fb2810810054c2e3a736fc5c2428  Council of Chalcedon of 451/Session 2 Extracts Part 3.html  hcf/Council of Chalcedon of 451/Session 2 Extracts Part 3.html
4ab878ed62b58a5953d5127a95ad2a736fc770d017375ba039c529922c96e129  Council of Chalcedon of 451/Session 3.html  hcf/Council of Chalcedon of 451/Session 3.html
56e84585a5fb92cfe368a7df920d82de2613c0e98720099aabd127deb7ebdee8  Council of Chalcedon of 451/Session 4 Extracts.html  hcf/Council of Chalcedon of 451/Session 4 Extracts.html
cb8d70d48af3a3ac3672fe26760bd6f94de0c729991125fd758404b24acb9cf7  Council of Chalcedon of 451/Session 5.html  hcf/Council of Chalcedon of 451/Session 5.html
939ca555435477eda60f2c2c91444e9a92b1b8a14218c6729403e1e08d74e4db  Council of Chalcedon of 451/Session 6 Extracts.html  hcf/Council of Chalcedon of 451/Session 6 Extracts.html
1367d00f30985c368306d6fcd64ec4ed3471bc49a88a609094b1768a61e8d766  Council of Chalcedon of 451/Session 7 Decree on the Jurisdiction of Jerusalem and Antioch.html  hcf/Council of Chalcedon of 451/Session 7 Decree on the Jurisdiction of Jerusalem and Antioch.html
a1f3f61e25b244d3e15cf1f007c4f0cc001e2d6875365aa667715da9aa510a85  Council of Chalcedon of 451/The 30 Canons.html  hcf/Council of Chalcedon of 451/The 30 Canons.html
62acbbe2be49f44e654e43844d485ceb1edb4ff65ff26cfba7ac924fe1ee324a  Council of Chalcedon of 451/The Condemnation Sent by the Holy and Ecumenical Synod to Dioscorus.html  hcf/Council of Chalcedon of 451/The Condemnation Sent by the Holy and Ecumenical Synod to Dioscorus.html
110b3e28b682b37e27426cca1ed1e6d7b75f1773d02ca3658cb32996e2b215b7  Council of Chalcedon of 451/The Definition of Faith of the Council of Chalcedon.html  hcf/Council of Chalcedon of 451/The Definition of Faith of the Council of Chalcedon.html
eec909788a7623b88568ca7f6ed41145dab462dd56b06883ff38c511d2fa301f  Council of Chalcedon of 451/The Letter of Cyril to John of Antioch.html  hcf/Council of Chalcedon of 451/The Letter of Cyril to John of Antioch.html
cf4d3c7c7b1180c54e09c8d931f3f764a5280ceb32b82bb11ee392aab8e25e8a  Council of Chalcedon of 451/The Tome of St. Leo.html  hcf/Council of Chalcedon of 451/The Tome of St. Leo.html
7bef56b97bfa5897146e658aa3c64a3d2766687efd06ff7bc2631c857975b863  Council of Chalcedon of 451/metadata.toml  hcf/Council of Chalcedon of 451/metadata.toml
b469adb26ae1f3dde49460612dcd7cfccb43db43a0b23501e0b27d4a5bfb8f8c  Council of Constantinople of 381/Canons of the One Hundred and Fifty Fathers.html  hcf/Council of Constantinople of 381/Canons of the One Hundred and Fifty Fathers.html
40863129304a531cf85b33ffda11b89fc3806c141c8740acced8efcc82564dd7  Council of Constantinople of 381/Council of Constantinople- the Synodical Letter.html  hcf/Council of Constantinople of 381/Council of Constantinople- the Synodical Letter.html
3c8c383718d777fd1007a8fbf2ac006fe16f30331da903bfc9be999ab231ae80  Council of Constantinople of 381/Letter of the Same Holy Synod to the Most Pious Emperor Theodosius the Great.html  hcf/Council of Constantinople of 381/Letter of the Same Holy Synod to the Most Pious Emperor Theodosius the Great.html
a2e1d68ddee78da9ab6480f1a9012c914999a0c40af939e94bfbead12eab62db  Council of Constantinople of 381/The Holy Creed.html  hcf/Council of Constantinople of 381/The Holy Creed.html
9c19d163822f35edc38596f5e286ceaa4ec89721ae0691a6cfea511593484f9d  Council of Constantinople of 381/metadata.toml  hcf/Council of Constantinople of 381/metadata.toml
a9ae2fa0993ff66af4d552a177c1727ceadfa7a66e4d80ea053efe4c0d507978  Council of Constantinople of 553/Extracts from the Acts. Session 1.html  hcf/Council of Constantinople of 553/Extracts from the Acts. Session 1.html
13e266464ccb6ae2f32073ae09c1a286df8a16956f70b9cb66f5fcfa9abbce1a  Council of Constantinople of 553/Extracts from the Acts. Session 7.html  hcf/Council of Constantinople of 553/Extracts from the Acts. Session 7.html
2701d1bd34517da967ecb3f4473f8d35800a9dab41351c9a02de6811ff909ee8  Council of Constantinople of 553/The Anathemas Against Origen.html  hcf/Council of Constantinople of 553/The Anathemas Against Origen.html
8918571507f3d17320d3ff32b4e54155861d6821faa19f80d24186b18f7c215e  Council of Constantinople of 553/The Anathematisms of the Emperor Justinian Against Origen.html  hcf/Council of Constantinople of 553/The Anathematisms of the Emperor Justinian Against Origen.html
dd7bd55097af960bca4ee6733692128b38cd7d6c1173c067eb0594ecb1dc534d  Council of Constantinople of 553/The Capitula of the Council.html  hcf/Council of Constantinople of 553/The Capitula of the Council.html
9fd8e7a897892c04d0456089c440d3b28c7d6350259c9676d3cf68f28191a86f  Council of Constantinople of 553/The Decretal Epistle of Pope Vigilius.html  hcf/Council of Constantinople of 553/The Decretal Epistle of Pope Vigilius.html
0a2b2d40d8304e317bf9e3e86ab2426f76a4b6b1508eed32d548a4ba0cc37153  Council of Constantinople of 553/The Sentence of the Synod.html  hcf/Council of Constantinople of 553/The Sentence of the Synod.html
06e6e30af12540b4fb342285c0aab4e15bc8254be9d979308a66254ce855e577  Council of Constantinople of 553/metadata.toml  hcf/Council of Constantinople of 553/metadata.toml
4a1eaf6044ba80744558ef7a7424ac87e199467175d6eefa5268931a6f163cb7  Council of Constantinople of 681/Extracts from the Acts. Session 1.html  hcf/Council of Constantinople of 681/Extracts from the Acts. Session 1.html
309126c128c782099b0d5b8400306e24847a72a36cdf54f015ddbbb5a4db0c44  Council of Constantinople of 681/Extracts from the Acts. Session 8.html  hcf/Council of Constantinople of 681/Extracts from the Acts. Session 8.html
b7ae720eccb5514b19a0854fb9a36e2feca347668d4548e33ee29c4e026358b6  Council of Constantinople of 681/Letter of the Council to St. Agatho.html  hcf/Council of Constantinople of 681/Letter of the Council to St. Agatho.html
a67cc3061d818699cd3cc1536e5e42fcbbcd23a68313008991e97e8029a62983  Council of Constantinople of 681/Session 16.html  hcf/Council of Constantinople of 681/Session 16.html
9199274736cdad1b210f52599313fc08e08c5bc5512565c53302abed70625a6e  Council of Constantinople of 681/The Definition of Faith.html  hcf/Council of Constantinople of 681/The Definition of Faith.html
cfc9b3d193e147a607ce1adce789dba659795c23f03aecb18811cff3afb625d7  Council of Constantinople of 681/The Imperial Edict.html  hcf/Council of Constantinople of 681/The Imperial Edict.html
5643b0696ffac9b8f75c81ee06f522a529f8d714463e5be6eadbf0fbed09c0d2  Council of Constantinople of 681/The Letter of Agatho and of the Roman Synod of 125 Bishops.html  hcf/Council of Constantinople of 681/The Letter of Agatho and of the Roman Synod of 125 Bishops.html
2bb47b6a2a8ed2e0ec0240aa102faefff08dd19b6b699c68299738c8a7147307  Council of Constantinople of 681/The Letter of Agatho, Pope of Old Rome, to the Emperor.html  hcf/Council of Constantinople of 681/The Letter of Agatho, Pope of Old Rome, to the Emperor.html
2acdc6053c4af84b20be95c6d7bc55903fefd3428ed901092ca5aa5747a7aca4  Council of Constantinople of 681/The Prosphoneticus to the Emperor.html  hcf/Council of Constantinople of 681/The Prosphoneticus to the Emperor.html
379395173f17ad73ba29b27bc164fd211ee53e2b50ccae1c049bd61637e981a5  Council of Constantinople of 681/The Sentence Against the Monothelites. Session 13.html  hcf/Council of Constantinople of 681/The Sentence Against the Monothelites. Session 13.html
92dd0bfda21a74986b96d1da9f7a1bc8da1b3ebab13872bd673363afdf50aa44  Council of Constantinople of 681/metadata.toml  hcf/Council of Constantinople of 681/metadata.toml
b09015b0e451ad534537799cc52eacd8e2081f1a049d15b6cdf5678229ade2d1  Council of Ephesus/Decree of the Council Against Nestorius.html  hcf/Council of Ephesus/Decree of the Council Against Nestorius.html
c10489893bf3df8032edcaf599b3fd8c0997e06492518f88aeca08c0b610dac2  Council of Ephesus/Decree of the Synod in the Matter of Euprepius and Cyril.html  hcf/Council of Ephesus/Decree of the Synod in the Matter of Euprepius and Cyril.html
df708df412d5454d41f2c029897ef0b7a240f5eb4fd33af61a93499b0a75d198  Council of Ephesus/Extracts from the Acts. Session 1 Part 1.html  hcf/Council of Ephesus/Extracts from the Acts. Session 1 Part 1.html
33ec42ab44f2ad0d9c27216dcfcea5a71c94682bdb34d6e4870d8ddf368888f6  Council of Ephesus/Extracts from the Acts. Session 1 Part 2.html  hcf/Council of Ephesus/Extracts from the Acts. Session 1 Part 2.html
e07ae86cda399add947c98ab19729c5b2ff2044b3039e0c56cd53d3a843e3c47  Council of Ephesus/Extracts from the Acts. Session 1 Part 3.html  hcf/Council of Ephesus/Extracts from the Acts. Session 1 Part 3.html
61523f340d60a79cb72d2df463df9b56062de0200dddd88dba68643b27a737de  Council of Ephesus/Extracts from the Acts. Session 2 Part 1.html  hcf/Council of Ephesus/Extracts from the Acts. Session 2 Part 1.html
6630ff77648f0d80db4187b786076d6ed0fcf28a04a5215ef454814f7e252418  Council of Ephesus/Extracts from the Acts. Session 2 Part 2.html  hcf/Council of Ephesus/Extracts from the Acts. Session 2 Part 2.html
b0a3760a7b922b2b56bb7827c825f34024e7e83ede97ea9060ef0496bc6bc516  Council of Ephesus/Extracts from the Acts. Session 3.html  hcf/Council of Ephesus/Extracts from the Acts. Session 3.html
3015ce4f76dd50c84cd9f3299730f783ceefd9e93844adbe86d2130623375687  Council of Ephesus/The 12 Anathematisms of St. Cyril Against Nestorius.html  hcf/Council of Ephesus/The 12 Anathematisms of St. Cyril Against Nestorius.html
3696874d4857eba28f2708c2077685aa90f3cd51ea56dcd4f383bbaf5fe2d287  Council of Ephesus/The Canons.html  hcf/Council of Ephesus/The Canons.html
b3b0bb0ce0c2532aa9761309ebb6cce078ee84fc48a29a1b35ae27fe3c8d8b38  Council of Ephesus/The Definition Against the Messalians.html  hcf/Council of Ephesus/The Definition Against the Messalians.html
73a4651d27eaee507345701e9647329ba0907ded347315115103d307f5668bdf  Council of Ephesus/The Epistle of Cyril to Nestorius with the 12 Anathematisms.html  hcf/Council of Ephesus/The Epistle of Cyril to Nestorius with the 12 Anathematisms.html
4c38c3ec45680d51dbe0a397746f152bf113efe3cb6ffa7973eeab7bf7c753ff  Council of Ephesus/The Epistle of Cyril to Nestorius.html  hcf/Council of Ephesus/The Epistle of Cyril to Nestorius.html
9df72ae28601e3295e9e2367897b2a802482bd70bd8e02b2672170b4c00a4a7a  Council of Ephesus/The Letter of Pope Coelestine to the Synod of Ephesus.html  hcf/Council of Ephesus/The Letter of Pope Coelestine to the Synod of Ephesus.html
21a14464f79fcd469e47454a2f6daf9ebb20265e97dc178dfcad42e2ae65c062  Council of Ephesus/The Letter of the Synod of Ephesus to the Synod in Pamphylia.html  hcf/Council of Ephesus/The Letter of the Synod of Ephesus to the Synod in Pamphylia.html
a27c93c0618084c251a934e0858a3bfa1f66c9c1f1a28dd9452722fe5d5df9c4  Council of Ephesus/The Letter of the Synod to Pope Celestine.html  hcf/Council of Ephesus/The Letter of the Synod to Pope Celestine.html
eed9c34c5d21cb0510f6561d777567fff59d83237efb676ad575d489b12f61e3  Council of Ephesus/metadata.toml  hcf/Council of Ephesus/metadata.toml
ffcd0b845f79f13e0a8adfeff74d884f12f7c99ee90a1842f800d8a2fb4df3b0  Council of Nicaea of 325/Addenda.html  hcf/Council of Nicaea of 325/Addenda.html
7fa382c624524d78d0a97a56faaf528d6d62ebbc439ceacf17a553ed04a7c59f  Council of Nicaea of 325/On the Keeping of Easter.html  hcf/Council of Nicaea of 325/On the Keeping of Easter.html
e73c334b9375b8c0f5f289c905bb478049a3b0c4ed40a54fd979f328e60807b8  Council of Nicaea of 325/The Canons.html  hcf/Council of Nicaea of 325/The Canons.html
28280309e53502f87bbcc72f1e91e30d5059e7f30645975fb14f3ed8029cb8f3  Council of Nicaea of 325/The Captions of the Arabic Canons Attributed to the Council of Nice.html  hcf/Council of Nicaea of 325/The Captions of the Arabic Canons Attributed to the Council of Nice.html
219e1d79ffdeaca3083a4fdfe931e733d40abc66ebb84e0c436254d265895c6f  Council of Nicaea of 325/The Creed.html  hcf/Council of Nicaea of 325/The Creed.html
00ab241d71239334d6e4eda0611083534332f392b5d8685d150ddb76a5f39252  Council of Nicaea of 325/The Nicene Creed.html  hcf/Council of Nicaea of 325/The Nicene Creed.html
d72cfde8ac1171c85d920736d67ae5ff5c6eec833a803bebac6e89790af3122f  Council of Nicaea of 325/The Ratification.html  hcf/Council of Nicaea of 325/The Ratification.html
1b840a0bb019b73f041212796ce2ce0522248e47bf189638b08ac9906baba48d  Council of Nicaea of 325/The Synodal Letter.html  hcf/Council of Nicaea of 325/The Synodal Letter.html
a00bb92285cece93e507e22fcb2e2b9d00e1c72a31acbe8bf1e3ed0021f1f5db  Council of Nicaea of 325/metadata.toml  hcf/Council of Nicaea of 325/metadata.toml
96ba72fdea9c92cd78668454828f93c2756f3ffbb09f62c91a957c8c6f6a95c0  Council of Nicaea of 787/Epitome of the Definition of the Iconoclastic Conciliabulum.html  hcf/Council of Nicaea of 787/Epitome of the Definition of the Iconoclastic Conciliabulum.html
63a093fe1ce65c0f0acd730ee826e20fc2bd32d3486f6b96e140b8fccac4a2fa  Council of Nicaea of 787/Extracts from the Acts. Session 1.html  hcf/Council of Nicaea of 787/Extracts from the Acts. Session 1.html
525c3c3c2181d2d28113591f1e891bc653c6c711eb373988d0e44b66837add1e  Council of Nicaea of 787/Extracts from the Acts. Session 2.html  hcf/Council of Nicaea of 787/Extracts from the Acts. Session 2.html
e3d61144a68bd6d43d7c838a2cca841875823048ac1ba760f51a7e54780b034f  Council of Nicaea of 787/Extracts from the Acts. Session 3.html  hcf/Council of Nicaea of 787/Extracts from the Acts. Session 3.html
27fcfb856bf66623f979cbcf4568f4fe137169365b276979802e0ae1e05a52cd  Council of Nicaea of 787/Extracts from the Acts. Session 4.html  hcf/Council of Nicaea of 787/Extracts from the Acts. Session 4.html
f9e3667e11dab6cdb8089a88966060396fae3775fdf4df505ef0cae69abfa692  Council of Nicaea of 787/Extracts from the Acts. Session 6.html  hcf/Council of Nicaea of 787/Extracts from the Acts. Session 6.html
1bf200cf3152365b24b86b896dea29e03b1dbd1857b8edcd20e8d78e76e1a734  Council of Nicaea of 787/Part of Pope Hadrian's Letter.html  hcf/Council of Nicaea of 787/Part of Pope Hadrian's Letter.html
31618f70a2b7985527b7bd3827c8ab421ca774a911c9d6f2503e115abb89bddc  Council of Nicaea of 787/The Canons.html  hcf/Council of Nicaea of 787/The Canons.html
c1882f52d9f45f61d40e3f068222d61c7cb1113d082e92725fbb0294d309414e  Council of Nicaea of 787/The Decree of the Holy, Great, Ecumenical Synod, the Second of Nice.html  hcf/Council of Nicaea of 787/The Decree of the Holy, Great, Ecumenical Synod, the Second of Nice.html
0da6ba3b2ef882da093fe0eee4a0fed2e1ad222ed3c10a6ace02055ce414c7cd  Council of Nicaea of 787/The Divine Sacra Sent by the Emperors Constantine and Irene.html  hcf/Council of Nicaea of 787/The Divine Sacra Sent by the Emperors Constantine and Irene.html
1b1f5155df3172e6cd342cb758711b24982c336df4e75fc37a4263456589b5ec  Council of Nicaea of 787/The Imperial Sacra. Read at the First Session.html  hcf/Council of Nicaea of 787/The Imperial Sacra. Read at the First Session.html
4a9f096a48ccffd959dceb54019cd4c8f9c3199983d1c3faf91ca047d25db667  Council of Nicaea of 787/The Letter of the Synod to the Emperor and Empress.html  hcf/Council of Nicaea of 787/The Letter of the Synod to the Emperor and Empress.html
680a8f3a0aecf99581f293bc17d20388feb6de71c0ccc9952fbfc5bc0213732c  Council of Nicaea of 787/metadata.toml  hcf/Council of Nicaea of 787/metadata.toml
upstream scrollmapper/bible_databases_deuterocanonical e0e0e8fa4a45fc8d7ff405c29e43810d1c7b3324
395a3655115901186d7947e04f1b01755cfd0d4962dec14078e07499f43c2793  etc/en/church_history/nicene-2/nicaea-1/nicaea-1.md  scrollmapper/nicaea-1.md
bdb51c4c56e81fdacbfabcac3846aaa0b0f0de8407857aa814d4ce0cd0d30b35  etc/en/church_history/nicene-2/constantinople-1/constantinople-1.md  scrollmapper/constantinople-1.md
7173cbba93c47648fbf1ab6943599fa8675d9f201c3e46180b97be6b7ae3ca9c  etc/en/church_history/nicene-2/ephesus/ephesus.md  scrollmapper/ephesus.md
derive councils-documents-tsv
9555948d4132c1feac1ae448626c37f4a08c1caa94b852db6051ed9e36783521  -  documents.tsv
derive councils-canons-json
ee5f9de4129b3d9a2b113837217fd347e208baf1654289fa727d412eca47a28e  -  canons.json
set eastons_bible_dictionary
upstream neuu-org/bible-dictionary-dataset b8e82aa7ca847f4d97fb432cd965e398a111333c
54f99296b840e277e959230cc291b37d72536ceb02e2941fe43ca9a334376a76  data/02_sources/easton/_index.json  _index.json
8c838b7604c0ce6ab9cd319ee196fb664e5da5ca3f570308f2f74f1297dce154  data/02_sources/easton/a.json  a.json
e0494ac9f50e77dd8b7a4a9f867c7b0e5bd10defc865e2a649436da2ffcf5d2a  data/02_sources/easton/b.json  b.json
b68833dab89751d5be3faf48007f117af1ba1b6fc9eabcff2b7b99b7165c7c84  data/02_sources/easton/c.json  c.json
aad8571e25c1dde1ee894373f24a4a78d2cd8d4f4b524bdaf559905fc236c10f  data/02_sources/easton/d.json  d.json
a5245cd770c136986930121e1801a31fed253c9f73ebc40b59576e707152fc8d  data/02_sources/easton/e.json  e.json
31dc8bb4cabff7c9179f3cda91c01c22a442e17fa9a1ef6ddaf6db6864f1a5b1  data/02_sources/easton/f.json  f.json
66dbd26b4cbdc4a52370a0a1f34057dff6865f3ba18853969f2dc4192eb894e4  data/02_sources/easton/g.json  g.json
44f5a93a73da85640f5a21bc10ae883f2957395125197d7ac74f8769a61f0a29  data/02_sources/easton/h.json  h.json
1df2e939661cade465d028a91f7ab7baa3e3b39a4f771b84ae919e94cc17f85d  data/02_sources/easton/i.json  i.json
e75a190aa4477771e02f03756a3106825dca0ad6e96fc2c787e072d4f176add3  data/02_sources/easton/j.json  j.json
1e2bb7039bbb98abd415c5e84ba97d36345d8ccc67736e16f570e7dfcf94ecaf  data/02_sources/easton/k.json  k.json
34d1bd87fd913b9a2151552941e7ae4145e769f81058e836e271164232943cf3  data/02_sources/easton/l.json  l.json
019003b40d7b79e480e95082d4f8fe98f2d0ecde2a9d64442751183d94e93178  data/02_sources/easton/m.json  m.json
a270240e163643e995766f61db23eeebd4a610683b06a9dc8e9e0d67be952112  data/02_sources/easton/n.json  n.json
c6965e9fa23e7c837959f15fbc862530a45a8c004afea0d0889c243b7ec71806  data/02_sources/easton/o.json  o.json
66ac3340e5c95d41c75f75a16092cbe067c6596840ab893bee419fc9fc31941c  data/02_sources/easton/p.json  p.json
5e7cc94712ee1c3aacbb3665ac34f9b386b807b44fe365326a96715728c78060  data/02_sources/easton/q.json  q.json
4b3a8d593bbe7869f4124b5e23f9bfabca7d877262aa7dcc826f1f815d1a1177  data/02_sources/easton/r.json  r.json
a6bba6315bf9f0336cb0fd262de8bbd0b9d9e31451bfbebe57d5c1237b759763  data/02_sources/easton/s.json  s.json
5004c239df6e6f365cc87280ccecdb9727d50c093d0db9dbdd73ffaa635e52f6  data/02_sources/easton/t.json  t.json
3b5a7a3f6a0eece81a69220d3b63d0aebea9e2b3990152be797bef9b01f1486e  data/02_sources/easton/u.json  u.json
99c8bb186914a0fc6ece7f04836bca02b8c261ce0aaf321467917b138b4f37d6  data/02_sources/easton/v.json  v.json
358850bdc0ed6874b53d514768b4eeef4cd89a4521852208e0aad02851596273  data/02_sources/easton/w.json  w.json
326187c93d050796b13ed9a24853a3981f0353d5aa05b50e91f257efbb1071bd  data/02_sources/easton/y.json  y.json
1369b744801ce6ca957f2a542f8f747ba0966616f2fb682a7264a0a47c08f50d  data/02_sources/easton/z.json  z.json
set bible_events
upstream robertrouse/theographic-bible-metadata b33c6b8ba6b11704480d89ccb0f2592b5c9eb131
8516288badc14080efb6fcd6565abd1f9cd574f2ef637dbd6e52aa0e570d104b  CSV/Events.csv  Events.csv
7abe19ec9bb73b36141b999b861d24ad855e808bafe0f81e84cce28556f6c297  LICENSE  UPSTREAM_LICENSE
derive event-passages
56b210b06ba1b8d722e7028d35369e2ac9ea1b0b789de9ce235b7971abef55fc  -  event_passages.tsv
"""

# The Clementine Vulgate's books in the table's order: order, USFM code, the project's
# abbreviation (its file name) and the Latin name.
VULGATE_BOOKS = """
1 GEN Gn Genesis
2 EXO Ex Exodus
3 LEV Lv Leviticus
4 NUM Nm Numeri
5 DEU Dt Deuteronomium
6 JOS Jos Josue
7 JDG Jdc Judicum
8 RUT Rt Ruth
9 1SA 1Rg Regum I
10 2SA 2Rg Regum II
11 1KI 3Rg Regum III
12 2KI 4Rg Regum IV
13 1CH 1Par Paralipomenon I
14 2CH 2Par Paralipomenon II
15 EZR Esr Esdræ
16 NEH Neh Nehemiæ
17 TOB Tob Tobiæ
18 JDT Jdt Judith
19 EST Est Esther
20 JOB Job Job
21 PSA Ps Psalmi
22 PRO Pr Proverbia
23 ECC Ecl Ecclesiastes
24 SNG Ct Canticum Canticorum
25 WIS Sap Sapientia
26 SIR Sir Ecclesiasticus
27 ISA Is Isaias
28 JER Jr Jeremias
29 LAM Lam Lamentationes
30 BAR Bar Baruch
31 EZK Ez Ezechiel
32 DAN Dn Daniel
33 HOS Os Osee
34 JOL Joel Joël
35 AMO Am Amos
36 OBA Abd Abdias
37 JON Jon Jonas
38 MIC Mch Michæa
39 NAM Nah Nahum
40 HAB Hab Habacuc
41 ZEP Soph Sophonias
42 HAG Agg Aggæus
43 ZEC Zach Zacharias
44 MAL Mal Malachias
45 1MA 1Mcc Machabæorum I
46 2MA 2Mcc Machabæorum II
47 MAT Mt Matthæus
48 MRK Mc Marcus
49 LUK Lc Lucas
50 JHN Jo Joannes
51 ACT Act Actus Apostolorum
52 ROM Rom ad Romanos
53 1CO 1Cor ad Corinthios I
54 2CO 2Cor ad Corinthios II
55 GAL Gal ad Galatas
56 EPH Eph ad Ephesios
57 PHP Phlp ad Philippenses
58 COL Col ad Colossenses
59 1TH 1Thes ad Thessalonicenses I
60 2TH 2Thes ad Thessalonicenses II
61 1TI 1Tim ad Timotheum I
62 2TI 2Tim ad Timotheum II
63 TIT Tit ad Titum
64 PHM Phlm ad Philemonem
65 HEB Hbr ad Hebræos
66 JAS Jac Jacobi
67 1PE 1Ptr Petri I
68 2PE 2Ptr Petri II
69 1JN 1Jo Joannis I
70 2JN 2Jo Joannis II
71 3JN 3Jo Joannis III
72 JUD Jud Judæ
73 REV Apc Apocalypsis
"""

HEIDELBERG_METADATA = {
    "Title": "Heidelberg Catechism",
    "Year": "1563",
    "Authors": [
        "Zacharias Ursinus",
        "Caspar Olevianus"
    ],
    "OriginalLanguage": "German",
    "CreedFormat": "Catechism",
    "Translation": "Traditional 19th-century English translation (\"What is thy only comfort in life and death?\") with KJV proof texts; public domain by age",
    "SourceAttribution": "Public Domain",
    "DerivedFrom": "ryanpeacock/reformed_standards_api data/raw_text/heidelbergCatechism.txt (converted to Creeds.json-style JSON; wording unchanged)"
}

BELGIC_METADATA = {
    "Title": "Belgic Confession",
    "Year": "1561",
    "Authors": [
        "Guido de Bres"
    ],
    "OriginalLanguage": "French",
    "CreedFormat": "Canon",
    "Translation": "Traditional English translation (\"We all believe with the heart, and confess with the mouth...\"), as in 19th-century Reformed Dutch Church / Schaff editions; public domain by age",
    "SourceAttribution": "Public Domain",
    "DerivedFrom": "ryanpeacock/reformed_standards_api data/raw_text/belgicConfession.txt (converted to Creeds.json-style JSON; wording unchanged)"
}


class DataError(Exception):
    """One line for the user: what failed; nothing was changed."""


def parse_table(text):
    sets = []
    current = None
    upstream = None
    rule = None
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if re.match(r"[0-9a-f]{64}\s", line):
            # Fields of a file line are two or more blanks apart: a path may hold single ones.
            words = re.split(r"\s{2,}|\t", line)
        if words[0] == "set" and len(words) == 2:
            current = {"id": words[1], "upstreams": [], "derived": []}
            sets.append(current)
            upstream = rule = None
        elif words[0] == "upstream" and len(words) == 3 and current is not None:
            upstream = {"repository": words[1], "commit": words[2], "files": []}
            current["upstreams"].append(upstream)
            rule = None
        elif words[0] == "derive" and len(words) == 2 and current is not None:
            rule = words[1]
            upstream = None
        elif len(words) == 3 and re.fullmatch(r"[0-9a-f]{64}", words[0]) and (upstream or rule):
            if rule:
                current["derived"].append({"rule": rule, "sha256": words[0], "path": words[2]})
            else:
                upstream["files"].append({"sha256": words[0], "from": words[1], "path": words[2]})
        else:
            raise DataError("the sources table does not read at line %d: %s" % (number, line))
    return sets


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def default_data_dir():
    base = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(base, "vellumar-data")


def repository_url(base, repository):
    if re.match(r"^[a-z][a-z0-9+.-]*://", base):
        return "%s/%s.git" % (base.rstrip("/"), repository)
    return "file://%s/%s.git" % (os.path.abspath(base), repository)


def git(args, cwd=None, stdin=None):
    environment = dict(os.environ, GIT_TERMINAL_PROMPT="0", LC_ALL="C")
    try:
        return subprocess.run(["git"] + args, cwd=cwd, input=stdin, capture_output=True, env=environment, timeout=1800, check=True)
    except FileNotFoundError:
        raise DataError("git is not installed (scripts/setup.sh installs it)")
    except subprocess.CalledProcessError as error:
        lines = [line.strip() for line in error.stderr.decode("utf-8", "replace").splitlines() if line.strip()]
        # Git's first "fatal:" line says what went wrong; the lines after it are advice.
        fatal = [line for line in lines if line.startswith(("fatal:", "error:"))]
        raise RuntimeError((fatal or lines or ["git %s failed" % args[0]])[0])
    except subprocess.TimeoutExpired:
        raise RuntimeError("no answer within 30 minutes")


def fetch_upstream(data_set, upstream, url, workdir):
    """The bytes of the upstream's listed files at its commit: a shallow, blob-less fetch of
    that one commit, then only the listed files."""
    repo = tempfile.mkdtemp(prefix="repo-", dir=workdir)
    short = upstream["commit"][:12]
    try:
        git(["init", "--quiet", repo])
        git(["remote", "add", "origin", url], cwd=repo)
        git(["config", "remote.origin.promisor", "true"], cwd=repo)
        git(["config", "remote.origin.partialclonefilter", "blob:none"], cwd=repo)
        git(["fetch", "--quiet", "--no-tags", "--depth", "1", "--filter=blob:none", "origin", upstream["commit"]], cwd=repo)
        paths = "".join(f["from"] + "\n" for f in upstream["files"]).encode("utf-8")
        git(["sparse-checkout", "set", "--no-cone", "--stdin"], cwd=repo, stdin=paths)
        # The checkout fetches the listed files' contents in one go; they are read below as
        # stored, without any line-end conversion of the checkout.
        git(["-c", "advice.detachedHead=false", "checkout", "--quiet", upstream["commit"]], cwd=repo)
        names = "".join("%s:%s\n" % (upstream["commit"], f["from"]) for f in upstream["files"]).encode("utf-8")
        batch = git(["cat-file", "--batch"], cwd=repo, stdin=names).stdout
    except RuntimeError as error:
        raise DataError("could not fetch %s from %s at %s: %s" % (data_set, url, short, error))
    contents = {}
    position = 0
    for f in upstream["files"]:
        end = batch.index(b"\n", position)
        header = batch[position:end].decode("utf-8", "replace").split()
        if len(header) != 3 or header[1] != "blob":
            raise DataError("%s: %s is not in %s at %s" % (data_set, f["from"], upstream["repository"], short))
        size = int(header[2])
        contents[f["path"]] = batch[end + 1 : end + 1 + size]
        position = end + 1 + size + 1
    return contents


def check(data_set, path, data, recorded, where):
    actual = sha256(data)
    if actual != recorded:
        raise DataError(
            "%s: %s (%s) is not the file recorded: sha256 %s, recorded %s; refused" % (data_set, path, where, actual, recorded)
        )


def derive_vulgate_tsv(files):
    """The verse table of the set's notes: one row per verse with the text with and without
    the project's markup (paragraph \\, poetry [ ] and /, speakers and letters < >)."""
    rows = ["order\tbook\tclem_abbr\tlatin_name\tchapter\tverse\ttext_plain\ttext_marked"]
    for line in VULGATE_BOOKS.strip().splitlines():
        order, code, abbreviation, name = line.split(" ", 3)
        source = files.get("lat/%s.lat" % abbreviation)
        if source is None:
            raise DataError("vulgate_clementine: lat/%s.lat is not among the fetched files" % abbreviation)
        for number, raw in enumerate(source.decode("utf-8").split("\n"), 1):
            marked_line = raw.rstrip("\r")
            if not marked_line:
                continue
            match = re.match(r"^(\d+):(\d+)\s(.*)$", marked_line)
            if not match:
                raise DataError("vulgate_clementine: lat/%s.lat line %d has no chapter and verse" % (abbreviation, number))
            chapter, verse, marked = match.groups()
            plain = re.sub(r"<[^>]*>", "", marked)
            plain = plain.replace("\\", "").replace("[", "").replace("]", "").replace("/", " ")
            plain = re.sub(r"\s+", " ", plain).strip()
            rows.append("\t".join([order, code, abbreviation, name, chapter, verse, plain, marked]))
    return ("\n".join(rows) + "\n").encode("utf-8")


def derive_heidelberg_json(files):
    """Creeds.json's catechism form of the raw text: question, answer with and without its
    proof letters, and the lettered proof texts with their references."""
    text = files["reformed_standards_api_raw/heidelbergCatechism.txt"].decode("utf-8")
    section = "-----------------------------------  SECTION  -----------------------------------\n"
    data = []
    for part in text.split(section)[1:]:
        question, _, rest = part.partition("\n----------------  ANSWER  ----------------\n")
        match = re.match(r"Question (\d+)\.\s*(.*)$", question.strip(), re.S)
        answer, _, proofs = rest.partition("\n----------------  PROOF TEXTS  ----------------\n")
        answer = answer.strip()
        if not match or not answer.startswith("Answer:"):
            raise DataError("confessions: heidelbergCatechism.txt has a section without a question and answer")
        with_proofs = answer[len("Answer:") :].strip()
        plain = re.sub(r"\s+", " ", re.sub(r"\s*\([a-z]{1,2}\)", "", with_proofs).strip())
        listed = []
        for proof in re.finditer(r"\(([a-z]{1,2})\)\s*(.*?)(?=\s*\([a-z]{1,2}\)\s*\*\[|$)", proofs.strip(), re.S):
            body = proof.group(2).strip()
            listed.append({"Id": proof.group(1), "References": re.findall(r"\*\[([^\]]+)\]\*", body), "Text": body})
        data.append(
            {"Number": int(match.group(1)), "Question": match.group(2).strip(), "Answer": plain, "AnswerWithProofs": with_proofs,
             "Proofs": listed}
        )
    return json.dumps({"Metadata": HEIDELBERG_METADATA, "Data": data}, indent=1, ensure_ascii=False).encode("utf-8")


def derive_belgic_json(files):
    """Creeds.json's article form of the raw text: number, title and the paragraphs."""
    articles = []
    expected = 1
    for line in files["reformed_standards_api_raw/belgicConfession.txt"].decode("utf-8").split("\n"):
        heading = re.match(r"^(\d+)\.\s+(.*?)\s*$", line)
        if heading and int(heading.group(1)) == expected:
            articles.append({"Article": heading.group(1), "Title": heading.group(2), "paragraphs": []})
            expected += 1
        elif articles and line.strip():
            articles[-1]["paragraphs"].append(line.strip())
    data = [{"Article": a["Article"], "Title": a["Title"], "Content": "\n\n".join(a["paragraphs"])} for a in articles]
    return json.dumps({"Metadata": BELGIC_METADATA, "Data": data}, indent=1, ensure_ascii=False).encode("utf-8")


# OSIS book names as the event table writes them, and the USFM codes of the BSB's books, in
# canonical order.
OSIS_BOOKS = (
    "Gen Exod Lev Num Deut Josh Judg Ruth 1Sam 2Sam 1Kgs 2Kgs 1Chr 2Chr Ezra Neh Esth Job Ps Prov Eccl Song Isa Jer Lam Ezek Dan "
    "Hos Joel Amos Obad Jonah Mic Nah Hab Zeph Hag Zech Mal Matt Mark Luke John Acts Rom 1Cor 2Cor Gal Eph Phil Col 1Thess 2Thess "
    "1Tim 2Tim Titus Phlm Heb Jas 1Pet 2Pet 1John 2John 3John Jude Rev"
).split()
USFM_BOOKS = (
    "GEN EXO LEV NUM DEU JOS JDG RUT 1SA 2SA 1KI 2KI 1CH 2CH EZR NEH EST JOB PSA PRO ECC SNG ISA JER LAM EZK DAN HOS JOL AMO OBA "
    "JON MIC NAM HAB ZEP HAG ZEC MAL MAT MRK LUK JHN ACT ROM 1CO 2CO GAL EPH PHP COL 1TH 2TH 1TI 2TI TIT PHM HEB JAS 1PE 2PE 1JN "
    "2JN 3JN JUD REV"
).split()


def bsb_chapter_ends(files):
    """The last verse number of every chapter of the BSB's USFM books, by (USFM code, chapter)."""
    ends = {}
    for path, data in files.items():
        if not path.startswith("usfm/"):
            continue
        book = chapter = None
        for line in data.decode("utf-8-sig").splitlines():
            heading = re.match(r"\\id (\S+)", line)
            if heading:
                book = heading.group(1)
            number = re.match(r"\\c (\d+)", line)
            if number:
                chapter = int(number.group(1))
            for verse in re.findall(r"\\v (\d+)", line):
                ends[(book, chapter)] = max(ends.get((book, chapter), 0), int(verse))
    return ends


def derive_event_passages(files, other_set):
    """The event passage table of the set's notes: one row per unbroken run of verses of an
    event in one book, a run going on from the last verse of a chapter (as the BSB ends it)
    to verse 1 of the next."""
    code = dict(zip(OSIS_BOOKS, USFM_BOOKS))
    ends = bsb_chapter_ends(other_set("bsb"))
    rows = [
        "event_id\ttitle\tstart_date\tiso_year\tduration\tpart_of\tbook\tstart_chapter\tstart_verse\tend_chapter\tend_verse\t"
        "verse_count"
    ]
    table = files["Events.csv"].decode("utf-8-sig")
    for number, event in enumerate(csv.DictReader(io.StringIO(table, newline="")), 2):
        year = re.match(r"^(-?\d+)", event["startDate"])
        if not year:
            raise DataError("bible_events: Events.csv line %d has no start year" % number)
        books = []
        verses = {}
        for reference in (r.strip() for r in event["verses"].split(",")):
            if not reference:
                continue
            parts = reference.split(".")
            if len(parts) != 3 or parts[0] not in code or not parts[1].isdigit() or not parts[2].isdigit():
                raise DataError("bible_events: Events.csv line %d: %s is not Book.chapter.verse" % (number, reference))
            if parts[0] not in verses:
                books.append(parts[0])
                verses[parts[0]] = set()
            verses[parts[0]].add((int(parts[1]), int(parts[2])))
        for book in books:
            runs = []
            for chapter, verse in sorted(verses[book]):
                if runs:
                    last_chapter, last_verse = runs[-1][1]
                    chapter_end = ends.get((code[book], last_chapter))
                    if (chapter == last_chapter and verse == last_verse + 1) or (
                        chapter == last_chapter + 1 and verse == 1 and last_verse == chapter_end
                    ):
                        runs[-1][1] = (chapter, verse)
                        runs[-1][2] += 1
                        continue
                runs.append([(chapter, verse), (chapter, verse), 1])
            for start, end, count in runs:
                rows.append(
                    "\t".join(
                        [event["ID"], event["title"].strip(), event["startDate"], str(int(year.group(1))), event["duration"], event["partOf"], book]
                        + [str(n) for n in (start[0], start[1], end[0], end[1], count)]
                    )
                )
    return ("\n".join(rows) + "\n").encode("utf-8")


COUNCIL_FOLDERS = [
    ("nicaea-325", "Council of Nicaea of 325"),
    ("constantinople-381", "Council of Constantinople of 381"),
    ("ephesus-431", "Council of Ephesus"),
    ("chalcedon-451", "Council of Chalcedon of 451"),
    ("constantinople-553", "Council of Constantinople of 553"),
    ("constantinople-681", "Council of Constantinople of 681"),
    ("nicaea-787", "Council of Nicaea of 787"),
]
COUNCIL_LINE_EDITIONS = [("nicaea-325", "nicaea-1.md"), ("constantinople-381", "constantinople-1.md"), ("ephesus-431", "ephesus.md")]
# Each council with canons: its canon page and, where that page holds Canon I alone, the line edition of the texts.
COUNCIL_CANON_PAGES = [
    ("nicaea-325", "Council of Nicaea of 325", "The Canons.html", "nicaea-1.md"),
    ("constantinople-381", "Council of Constantinople of 381", "Canons of the One Hundred and Fifty Fathers.html", "constantinople-1.md"),
    ("ephesus-431", "Council of Ephesus", "The Canons.html", "ephesus.md"),
    ("chalcedon-451", "Council of Chalcedon of 451", "The 30 Canons.html", None),
    ("nicaea-787", "Council of Nicaea of 787", "The Canons.html", None),
]


def council_page_text(fragment):
    """A piece of a page as text: footnote markers, tags and entities gone, white space collapsed."""
    import html

    fragment = re.sub(r"<SUP>.*?</SUP>", "", fragment, flags=re.S | re.I)
    fragment = html.unescape(re.sub(r"<[^>]*>", "", fragment))
    return re.sub(r"\s+", " ", fragment).strip()


def council_pages(files, folder):
    return sorted(path for path in files if path.startswith("hcf/%s/" % folder) and path.endswith(".html"))


def derive_councils_documents_tsv(files):
    """One row per staged document: its council, file, title, the page's own heading, series and edition page."""
    rows = ["council\tfile\tfile_title\tedition_heading\tseries\tedition_page\tbytes"]
    for council, folder in COUNCIL_FOLDERS:
        for path in council_pages(files, folder):
            text = files[path].decode("utf-8")
            heading = re.search(r"<H2[^>]*>(.*?)</H2>", text, re.S | re.I)
            page = re.search(r"Mirrored from (\S+)", text)
            if not heading or not page:
                raise DataError("ecumenical_councils: %s has no heading or no edition page" % path)
            series = "ANF vol. 7" if "/ANF-07/" in page.group(1) else "NPNF II vol. 14"
            name = path.rsplit("/", 1)[1][: -len(".html")]
            rows.append("\t".join([council, path, name, council_page_text(heading.group(1)), series, page.group(1), str(len(files[path]))]))
    for council, name in COUNCIL_LINE_EDITIONS:
        path = "scrollmapper/" + name
        rows.append("\t".join([council, path, name[: -len(".md")], "", "NPNF II vol. 14", "", str(len(files[path]))]))
    return ("\n".join(rows) + "\n").encode("utf-8")


def council_roman(numeral):
    values = {"I": 1, "V": 5, "X": 10, "L": 50, "C": 100}
    total = 0
    for i, letter in enumerate(numeral):
        value = values[letter]
        total += -value if i + 1 < len(numeral) and values[numeral[i + 1]] > value else value
    return total


def derive_councils_canons_json(files):
    """Each council's canons: the text (from the canon page, or the line edition where the page holds Canon I
    alone) and the edition's ancient epitome where the page gives one."""
    import unicodedata

    councils = []
    for council, folder, page, lines in COUNCIL_CANON_PAGES:
        meta = files["hcf/%s/metadata.toml" % folder].decode("utf-8")
        year = int(re.search(r"default_year=(\d+)", meta).group(1))
        name = re.search(r"wiki='([^']*)'", meta).group(1).rsplit("/", 1)[1].replace("_", " ")
        path = "hcf/%s/%s" % (folder, page)
        text = files[path].decode("utf-8")
        body = text[text.index("<H2") :].split("<br><br><sup")[0]
        blocks = []
        for match in re.finditer(r"<P[^>]*>(.*?)</P>", body, re.S | re.I):
            inner = match.group(1)
            heading = bool(re.search(r'<A NAME="P\d[^"]*"></A>\s*<FONT\s+SIZE=3>', inner, re.I))
            blocks.append((heading, council_page_text(inner)))
        canons, epitomes, current, mode = {}, {}, None, None
        for i, (heading, line) in enumerate(blocks):
            canon = re.match(r"^Canon ([IVXLC]+)\.$", line)
            if heading and canon:
                current, mode = council_roman(canon.group(1)), "text"
                canons[current] = []
                continue
            if heading:
                mode = "notes"
                continue
            if current is None:
                continue
            if mode == "text":
                canons[current].append(line)
            if mode == "notes" and line.startswith("Ancient Epitome") and current not in epitomes and i + 1 < len(blocks):
                epitomes[current] = (line, blocks[i + 1][1])
        texts = {}
        if lines:
            chapters = {}
            for raw in files["scrollmapper/" + lines].decode("utf-8").splitlines():
                sentence = re.match(r"^\*\*\[(\d+):(\d+)\]\*\* (.*)$", raw)
                if sentence:
                    chapters.setdefault(int(sentence.group(1)), []).append(sentence.group(3))
            for sentences in chapters.values():
                canon = re.match(r"^Canon ([IVXLC]+)\.$", sentences[0])
                if canon:
                    joined = re.sub(r"\s+", " ", " ".join(sentences[1:])).strip()
                    texts[council_roman(canon.group(1))] = ([joined], "scrollmapper/" + lines)
        else:
            texts = {number: (paragraphs, path) for number, paragraphs in canons.items()}
        listed = []
        for number in sorted(texts):
            epitome = epitomes.get(number)
            listed.append(
                {"number": number, "text": texts[number][0], "text_file": texts[number][1], "epitome": epitome[1] if epitome else None,
                 "epitome_heading": epitome[0] if epitome else None, "epitome_file": path if epitome else None}
            )
        councils.append({"id": council, "name": name, "year": year, "canon_count": len(listed), "canons": listed})
    made = json.dumps({"councils": councils}, indent=1, ensure_ascii=False)
    return unicodedata.normalize("NFC", made).encode("utf-8")


RULES = {
    "vulgate-tsv": derive_vulgate_tsv,
    "heidelberg-json": derive_heidelberg_json,
    "belgic-json": derive_belgic_json,
    "event-passages": derive_event_passages,
    "councils-documents-tsv": derive_councils_documents_tsv,
    "councils-canons-json": derive_councils_canons_json,
}
# The rules that read another set's files as well as their own.
RULES_READING_OTHER_SETS = {"event-passages"}


def run_rule(rule_name, files, other_set):
    rule = RULES[rule_name]
    return rule(files, other_set) if rule_name in RULES_READING_OTHER_SETS else rule(files)


def read_recorded_files(data_set, root):
    """The set's upstream files as its folder holds them, each checked against the table."""
    files = {}
    for upstream in data_set["upstreams"]:
        for f in upstream["files"]:
            try:
                with open(os.path.join(root, f["path"]), "rb") as handle:
                    files[f["path"]] = handle.read()
            except OSError:
                raise DataError("%s: %s is missing from %s" % (data_set["id"], f["path"], root))
            check(data_set["id"], f["path"], files[f["path"]], f["sha256"], "in " + root)
    return files


def other_set_reader(sets, folders):
    """A reader of another set's recorded files: from the first of the folders that holds
    them (this run's staging, then the data folder), each checked against the table."""

    def read(set_id):
        wanted = next((s for s in sets if s["id"] == set_id), None)
        if wanted is None:
            raise DataError("no data set named %s in the table" % set_id)
        for folder in folders:
            root = os.path.join(folder, set_id)
            if os.path.isdir(root):
                return read_recorded_files(wanted, root)
        raise DataError("the set %s is needed to make another set's files: fetch it too (--only %s,...)" % (set_id, set_id))

    return read


def source_notes(data_set):
    notes = SET_NOTES.get(data_set["id"], {})
    lines = ["# %s" % notes.get("title", data_set["id"]), "", "Fetched by `make data` (scripts/fetch-data.py); every file below matched the "
             "SHA-256 the script records.", "", "## Upstream"]
    for upstream in data_set["upstreams"]:
        lines.append("- Repository `%s`, commit `%s`: %d files." % (upstream["repository"], upstream["commit"], len(upstream["files"])))
    for derived in data_set["derived"]:
        lines.append("- `%s`: made here from the upstream files (rule `%s`)." % (derived["path"], derived["rule"]))
    lines += ["", "## Licence", "", notes.get("licence", "see the upstream repository"), ""]
    return "\n".join(lines).encode("utf-8")


def fetch_set(data_set, base, workdir, staging, other_set):
    files = {}
    for upstream in data_set["upstreams"]:
        url = repository_url(base, upstream["repository"])
        fetched = fetch_upstream(data_set["id"], upstream, url, workdir)
        for f in upstream["files"]:
            where = "%s of %s at %s" % (f["from"], upstream["repository"], upstream["commit"][:12])
            check(data_set["id"], f["path"], fetched[f["path"]], f["sha256"], where)
            files[f["path"]] = fetched[f["path"]]
    for derived in data_set["derived"]:
        if derived["rule"] not in RULES:
            raise DataError("%s: no rule %s makes %s" % (data_set["id"], derived["rule"], derived["path"]))
        made = run_rule(derived["rule"], files, other_set)
        check(data_set["id"], derived["path"], made, derived["sha256"], "made by the rule %s" % derived["rule"])
        files[derived["path"]] = made
    files["SOURCE.md"] = source_notes(data_set)
    folder = os.path.join(staging, data_set["id"])
    for path, data in files.items():
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as handle:
            handle.write(data)
    return sum(1 for path in files if path != "SOURCE.md")


def verify(sets, folder):
    """Checks every recorded file of each set the folder holds, and makes its derived files
    again from them; answers how many sets were checked."""
    checked = 0
    for data_set in sets:
        root = os.path.join(folder, data_set["id"])
        if not os.path.isdir(root):
            print("[data] %s: not in %s; not checked" % (data_set["id"], folder))
            continue
        files = read_recorded_files(data_set, root)
        for derived in data_set["derived"]:
            made = run_rule(derived["rule"], files, other_set_reader(sets, [folder]))
            check(data_set["id"], derived["path"], made, derived["sha256"], "made by the rule " + derived["rule"])
        print("[data] %s: %d files match" % (data_set["id"], len(files) + len(data_set["derived"])))
        checked += 1
    return checked


def main():
    parser = argparse.ArgumentParser(description="Fetch the open data sets the build converts.")
    parser.add_argument("--into", default=os.environ.get("DATA_DIR") or default_data_dir())
    parser.add_argument("--only", default="")
    parser.add_argument("--mirror", default=os.environ.get("VELLUMAR_DATA_MIRROR") or "https://github.com")
    parser.add_argument("--sources")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--verify")
    options = parser.parse_args()
    try:
        if options.sources:
            with open(options.sources, encoding="utf-8") as handle:
                sets = parse_table(handle.read())
        else:
            sets = parse_table(SOURCES)
        if options.list:
            for data_set in sets:
                notes = SET_NOTES.get(data_set["id"], {})
                upstreams = ", ".join("%s@%s" % (u["repository"], u["commit"][:12]) for u in data_set["upstreams"])
                print("%-26s %s; %s" % (data_set["id"], upstreams, notes.get("licence", "")))
            for name, why in NOT_FETCHED.items():
                print("%-26s not fetched: %s" % (name, why))
            return 0
        if options.verify:
            verify(sets, options.verify)
            return 0
        wanted = [name for name in options.only.split(",") if name]
        unknown = [name for name in wanted if name not in {s["id"] for s in sets}]
        if unknown:
            raise DataError("no data set named %s (see --list)" % ", ".join(unknown))
        chosen = [s for s in sets if not wanted or s["id"] in wanted]
        into = os.path.abspath(options.into)
        created = not os.path.isdir(into)
        os.makedirs(into, exist_ok=True)
        work = tempfile.mkdtemp(prefix=".fetch-", dir=into)
        try:
            staging = os.path.join(work, "sets")
            # A set made from another's files reads them from this run's staging, else from the data folder.
            other_set = other_set_reader(sets, [staging, into])
            counts = {s["id"]: fetch_set(s, options.mirror, work, staging, other_set) for s in chosen}
            # Every set is whole: each replaces its earlier copy.
            for data_set in chosen:
                target = os.path.join(into, data_set["id"])
                if os.path.exists(target):
                    os.rename(target, os.path.join(work, "earlier-" + data_set["id"]))
                os.rename(os.path.join(staging, data_set["id"]), target)
                print("[data] %s: %d files checked, in %s" % (data_set["id"], counts[data_set["id"]], target))
        except BaseException:
            shutil.rmtree(work, ignore_errors=True)
            if created:
                shutil.rmtree(into, ignore_errors=True)
            raise
        shutil.rmtree(work, ignore_errors=True)
        if not wanted:
            print("[data] not fetched (see the README): " + "; ".join("%s, as %s" % item for item in NOT_FETCHED.items()))
        return 0
    except DataError as error:
        print("[data] %s%s" % (error, "" if options.verify else "; nothing was changed"), file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("[data] stopped; nothing was changed", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
