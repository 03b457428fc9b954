/*
 * Builds the type codes of catalogue series. seriesVariants picks, by grammar name, one product
 * family's lists of sizes, strokes, threads and options, multiplies them out and joins each
 * combination with dashes into a Variant that carries its packing unit and a size key.
 * SeriesTraits narrows those lists: qualifiers such as "nc", "food" or "iolink", the gap flag that
 * leaves the length as four blanks, and the inch flag that switches to NPT threads and inch
 * tubing. The Rng decides which consecutive run of sizes a series covers, how many options it
 * keeps and some packing units. grammarAllowsGap and grammarHasInch are separate name lists of
 * grammars for the two flags.
 */
#include "type_codes.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace catgen {

namespace {

// Four blanks, not an empty string, so join keeps it as its own dash-separated position: "CODE-25-
// -P-A".
const QString kGap = QStringLiteral("    ");

QStringList list(const char *items)
{
    // Splits a space-separated literal; repeated spaces yield no empty items.
    return QString::fromUtf8(items).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Joins the non-empty parts with dashes, so a part blanked by orEmpty or a missing "LED" leaves no
// doubled dash: {"X","25","","P-A"} gives "X-25-P-A".
QString join(std::initializer_list<QString> parts)
{
    QStringList kept;
    for (const QString &p : parts) {
        if (!p.isEmpty()) {
            kept.append(p);
        }
    }
    return kept.join(QLatin1Char('-'));
}

// A consecutive run of a size scale: a series covers part of the range, as real families do.
QStringList window(const QStringList &all, Rng &rng, int minCount)
{
    // The count is clamped to n, and minCount is lowered to n when the scale is shorter than
    // minCount.
    const int n = static_cast<int>(all.size());
    const int count = std::min(n, rng.between(std::min(minCount, n), n));
    // n - count + 1 is the number of places where a run of count items fits: 13 bores with a count
    // of 5 leave 9 starts, 0 to 8.
    const int start = rng.below(n - count + 1);
    return all.mid(start, count);
}

QString fittingPack(const QString &thread, Rng &rng)
{
    // The smallest threads, M3 and M5, are packed as "50" or "10"; every other thread takes the
    // three-way split below.
    if (thread == QLatin1String("M3") || thread == QLatin1String("M5")) {
        return rng.chance(60) ? QStringLiteral("50") : QStringLiteral("10");
    }
    // r below 65 gives "10", 65 to 74 gives "1;10", and 75 and above gives "1".
    const int r = rng.below(100);
    if (r < 65) {
        return QStringLiteral("10");
    }
    if (r < 75) {
        return QStringLiteral("1;10");
    }
    return QStringLiteral("1");
}

// Threads that take each tube outside diameter: a push-in connector's thread must be large
// enough for the tube's collet and small enough to be worth the size.
const QHash<QString, QStringList> &threadsForTube()
{
    // Built once on first call. Keys are tube outside diameters as they appear in the type code:
    // metric in millimetres, inch with a trailing quote mark. A tube that is not a key gets an
    // empty list, so fits returns false for it.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("3"), list("M3 M5")},
        {QStringLiteral("4"), list("M5 M7 G1/8 R1/8")},
        {QStringLiteral("6"), list("M5 M7 G1/8 R1/8 G1/4 R1/4")},
        {QStringLiteral("8"), list("G1/8 R1/8 G1/4 R1/4 G3/8 R3/8")},
        {QStringLiteral("10"), list("G1/4 R1/4 G3/8 R3/8 G1/2")},
        {QStringLiteral("12"), list("G1/4 R1/4 G3/8 R3/8 G1/2")},
        {QStringLiteral("14"), list("G3/8 R3/8 G1/2")},
        {QStringLiteral("16"), list("G1/2")},
        {QStringLiteral("1/8\""), list("1/8NPT")},
        {QStringLiteral("5/32\""), list("1/8NPT")},
        {QStringLiteral("1/4\""), list("1/8NPT 1/4NPT")},
        {QStringLiteral("5/16\""), list("1/8NPT 1/4NPT")},
        {QStringLiteral("3/8\""), list("1/4NPT 3/8NPT")},
        {QStringLiteral("1/2\""), list("3/8NPT 1/2NPT")},
    };
    return table;
}

bool fits(const QString &thread, const QString &tube)
{
    // "1/8" is the short form of the parallel pipe thread G1/8.
    const bool shortPipeThread =
        !thread.isEmpty() && thread.front().isDigit() && !thread.endsWith(QLatin1String("NPT"));
    // "1/8" becomes "G1/8", while "M5" (starts with a letter) and "1/4NPT" stay unchanged. An
    // empty thread is not prefixed and matches nothing.
    const QString full = shortPipeThread ? QStringLiteral("G") + thread : thread;
    return threadsForTube().value(tube).contains(full);
}

bool has(const SeriesTraits &t, const char *qual)
{
    // An exact match on one qualifier string, not a substring test.
    return t.quals.contains(QLatin1String(qual));
}

// Valve functions a designation allows: normally closed or open only for 2/2 and 3/2 valves.
QStringList valveFunctions(const SeriesTraits &t, const QStringList &all)
{
    // QStringList::filter keeps the items that contain the text, so "nc" keeps "3/2NC" and "2/2NC"
    // and drops 5/2 and 5/3 valves. When a designation holds both qualifiers, "nc" wins.
    if (has(t, "nc")) {
        return all.filter(QStringLiteral("NC"));
    }
    if (has(t, "no")) {
        return all.filter(QStringLiteral("NO"));
    }
    return all;
}

QString orEmpty(const QString &option)
{
    // "-" marks "no option" in the option lists; turning it into an empty string lets join drop
    // the position.
    return option == QLatin1String("-") ? QString() : option;
}

} // namespace

bool grammarAllowsGap(const QString &grammar)
{
    // Semi-rotary drives name an angle where the others name a stroke, so they never leave it open.
    static const QStringList gapped = list("cyl mini axis muscle");
    // Decides by exact grammar name; any name not in the list allows no gap.
    return gapped.contains(grammar);
}

bool grammarHasInch(const QString &grammar)
{
    static const QStringList inch =
        list("fitting tubing silencer service gauge accessory solvalve airvalve manvalve mechvalve");
    // Decides by exact grammar name, like grammarAllowsGap.
    return inch.contains(grammar);
}

std::vector<Variant> seriesVariants(const QString &grammar, const QString &code, const SeriesTraits &t, Rng &rng)
{
    // Each branch appends in nested-loop order, outermost list first, and that order is the
    // catalogue order. A grammar that no branch names returns an empty vector.
    std::vector<Variant> out;
    // The default packing unit is "1". The size key is an index into the family's size scale, or
    // in some branches the size value itself; variants with equal keys share a picture.
    auto add = [&out](const QString &type, int size, const QString &pack = QStringLiteral("1")) {
        out.push_back({type, pack, size});
    };
    const bool gap = t.gap;
    const bool inch = t.inch;
    const QStringList inchPorts = list("1/8NPT 1/4NPT 3/8NPT 1/2NPT");

    // Uses neither rng nor the gap and inch flags: 3 options × 7 bores × 8 strokes give 168 codes
    // such as "CODE-GF-6-5-P-A".
    if (grammar == QLatin1String("rmkw")) {
        // Short-stroke compact family with a mounting option in front of the bore.
        const QStringList bores = list("6 8 10 12 16 20 25");
        const QStringList strokes = list("5 10 15 20 25 30 40 50");
        for (const QString &opt : list("GF GS GK")) {
            for (int b = 0; b < bores.size(); ++b) {
                for (const QString &s : strokes) {
                    add(join({code, opt, bores[b], s, QStringLiteral("P-A")}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("cyl") || grammar == QLatin1String("mini") ||
               grammar == QLatin1String("ccyl")) {
        const bool mini = grammar == QLatin1String("mini");
        const bool compact = grammar == QLatin1String("ccyl");
        // The rng draws run in a fixed sequence (bores, strokes, then the option count), so
        // reordering or adding a draw changes every later choice from the same generator.
        const QStringList bores = window(mini      ? list("4 6 8 10 12 16")
                                         : compact ? list("12 16 20 25 32 40 50 63 80 100")
                                                   : list("8 10 12 16 20 25 32 40 50 63 80 100 125"),
                                         rng, 4);
        const QStringList strokes = window(mini      ? list("5 10 15 20 25 30 40 50 80")
                                           : compact ? list("5 10 15 20 25 30 40 50 60 80 100")
                                                     : list("10 25 40 50 80 100 125 160 200 250 320 400 500"),
                                           rng, 6);
        // The options follow the designation: adjustable cushioning is "PPV", a through piston rod
        // "S2"; a single-acting cylinder has a spring instead of an adjustable cushion.
        QStringList opts =
            mini ? list("A P-A PA-S6 P-A-KF") : list("P-A PPV-A PPS-A A PPV-A-S2 P-A-S2 PPV-A-KF P-A-TT PPV-A-Q");
        QStringList fitting;
        for (const QString &o : opts) {
            const bool adjustable = o.contains(QLatin1String("PPV"));
            const bool throughRod = o.contains(QLatin1String("S2"));
            // An option is dropped when the series demands cushioning but the option is not
            // adjustable (PPV), when a single-acting series meets an adjustable cushion, or when
            // the option's through rod (S2) disagrees with the series' "through_rod" qualifier.
            if ((has(t, "cushioning") && !adjustable) || (has(t, "single_acting") && adjustable) ||
                has(t, "through_rod") != throughRod) {
                continue;
            }
            fitting.append(o);
        }
        // Keeps a leading run of the fitting options, between two of them (or all, when fewer fit)
        // and all. No option that fits leaves opts empty, and then the series gets no variants at
        // all.
        opts = fitting.mid(
            0, rng.between(std::min(2, static_cast<int>(fitting.size())), static_cast<int>(fitting.size())));
        // A thin piston rod buckles on a long stroke: the longest stroke grows with the bore.
        const int strokePerBore = mini ? 10 : (compact ? 8 : 16);
        for (int b = 0; b < bores.size(); ++b) {
            for (const QString &o : opts) {
                // An open-length series gets one code per bore and option, with the blank stroke
                // position and no stroke loop.
                if (gap) {
                    add(join({code, bores[b], kGap, o}), b);
                    continue;
                }
                for (const QString &s : strokes) {
                    // The stroke limit is the bore times strokePerBore. A standard bore of 8
                    // allows up to 128, so 10 to 125. A mini bore of 4 allows up to 40.
                    if (s.toInt() <= bores[b].toInt() * strokePerBore) {
                        add(join({code, bores[b], s, o}), b);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("semirot")) {
        // Every option and angle for each size, and gap is ignored here, which agrees with
        // grammarAllowsGap leaving semirot out.
        const QStringList sizes = window(list("6 8 10 12 16 20 25 32 40 50 63"), rng, 4);
        for (int b = 0; b < sizes.size(); ++b) {
            for (const QString &o : list("P-A PPV-A P-A-TS")) {
                for (const QString &a : list("90 180 270")) {
                    add(join({code, sizes[b], a, o}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("muscle")) {
        const QStringList diam = list("10 20 40");
        for (int d = 0; d < diam.size(); ++d) {
            for (const QString &o : list("RM-RM RM-LM AM-AM")) {
                if (gap) {
                    add(join({code, diam[d], kGap, o}), d);
                    continue;
                }
                for (const QString &len : list("100 200 300 400 500 600 800 1000 1500 2000 3000")) {
                    // The length limit is the diameter times 100: 10 reaches 1000, 20 reaches
                    // 2000, and 40 takes every length up to 3000. The length is written with an
                    // "N" suffix, as in "500N".
                    if (len.toInt() <= diam[d].toInt() * 100) {
                        add(join({code, diam[d], len + QLatin1Char('N'), o}), d);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("axis")) {
        const QStringList sizes = window(list("15 18 25 32 40 50 63 80"), rng, 3);
        const QStringList lengths = list("100 200 300 400 500 600 800 1000 1200 1500 2000");
        for (int b = 0; b < sizes.size(); ++b) {
            for (const QString &o : list("ZR-KF ZR-GF SP-KF BS BS-GK")) {
                if (gap) {
                    add(join({code, sizes[b], kGap, o}), b);
                    continue;
                }
                for (const QString &len : lengths) {
                    // The length limit is the size times 40: size 15 stops at 600 and size 50 at
                    // 2000.
                    if (len.toInt() <= sizes[b].toInt() * 40) {
                        add(join({code, sizes[b], len, o}), b);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("ecyl")) {
        // No gap handling: each size gets 6 strokes × 5 pitches × 2 options, 60 codes.
        const QStringList sizes = window(list("25 32 40 50 63 80 100"), rng, 3);
        for (int b = 0; b < sizes.size(); ++b) {
            for (const QString &s : list("100 200 300 400 500 800")) {
                for (const QString &p : list("3P 5P 8P 10P 12.7P")) {
                    for (const QString &o : list("SA LS")) {
                        add(join({code, sizes[b], s, p, o}), b);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("motor")) {
        const QStringList frames = list("40 60 80 100 140");
        for (int b = 0; b < frames.size(); ++b) {
            for (const QString &v : list("AA AB AC TA TB TC")) {
                for (const QString &o : list("- B EN B-EN")) {
                    // The "-" option yields the bare "CODE-40-AA".
                    add(join({code, frames[b], v, orEmpty(o)}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("ctrl")) {
        for (const QString &s : list("1 2 3 4 5")) {
            for (const QString &c : list("C2 C5 C10 P1 P3 P6")) {
                // An IO-Link series keeps only the IO bus. The size key is the size number 1 to 5
                // itself, not its index.
                for (const QString &b : has(t, "iolink") ? list("IO") : list("EC EP PN IO CO")) {
                    add(join({code, s, c, b}), s.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("solvalve") || grammar == QLatin1String("airvalve") ||
               grammar == QLatin1String("manvalve") || grammar == QLatin1String("mechvalve")) {
        // Inch series take all four NPT ports without a random window and without the rng draw
        // that window would make.
        const QStringList ports = inch ? inchPorts : window(list("M5 M7 G1/8 G1/4 G3/8 G1/2"), rng, 3);
        const QStringList functions = valveFunctions(t, list("5/2 5/3G 5/3E 5/3B 3/2NC 3/2NO 2x3/2"));
        // Only a solenoid valve has a coil and with it a voltage; the others name how they are operated.
        QStringList operation = list("24DC 230AC 110AC 24DC/AC 12DC");
        if (grammar == QLatin1String("airvalve")) {
            // A "-" operation yields a code without an operation position after orEmpty and join.
            operation = list("- D Z");
        } else if (grammar == QLatin1String("manvalve")) {
            operation = list("H T DS PR");
        } else if (grammar == QLatin1String("mechvalve")) {
            operation = list("R RS S K");
        }
        for (int p = 0; p < ports.size(); ++p) {
            for (const QString &f : functions) {
                for (const QString &v : operation) {
                    add(join({code, f, ports[p], orEmpty(v)}), p);
                }
            }
        }
    } else if (grammar == QLatin1String("mediavalve")) {
        // Valves for liquids and gases: 2/2 and 3/2 only, body and seal instead of a voltage.
        const QStringList ports = window(list("G1/4 G3/8 G1/2 G3/4 G1 G2"), rng, 3);
        // With "nc", only 2/2NC and 3/2NC remain; with "no", only the NO pair.
        const QStringList functions = valveFunctions(t, list("2/2NC 2/2NO 3/2NC 3/2NO"));
        // Stainless and food series get the stainless body only.
        const QStringList bodies = has(t, "stainless") || has(t, "food") ? list("VA") : list("MS VA");
        // NBR is neither food grade nor heat resistant; FKM is both.
        const QStringList seals =
            has(t, "high_temp") ? list("FKM") : (has(t, "food") ? list("EPDM FKM") : list("NBR FKM EPDM"));
        for (int p = 0; p < ports.size(); ++p) {
            for (const QString &f : functions) {
                for (const QString &b : bodies) {
                    for (const QString &s : seals) {
                        add(join({code, f, ports[p], b, s}), p);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("vterm")) {
        const QStringList stations = list("4 6 8 10 12 16 20 24");
        for (int s = 0; s < stations.size(); ++s) {
            // An IO-Link series keeps only the IO bus; other series get all six.
            for (const QString &bus : has(t, "iolink") ? list("IO") : list("FB13 FB14 FB32 IO MP EC")) {
                for (const QString &w : list("10 14 18")) {
                    add(join({code, stations[s], bus, w}), s);
                }
            }
        }
    } else if (grammar == QLatin1String("tmhxe")) {
        // Valve terminals ordered through their order code, not their type code.
        for (const QString &st : list("4 6 8 10 12 16 20 24")) {
            for (const QString &w : list("10 14 18 26")) {
                for (const QString &o : list("- E F EF")) {
                    // The station count itself, 4 to 24, serves as the size key, and "TM-HXE"
                    // always follows the code.
                    add(join({code, QStringLiteral("TM-HXE"), st, w, orEmpty(o)}), st.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("manifold")) {
        for (const QString &w : list("10 14 18 26")) {
            // Station counts 2 through 16, fifteen of them. The width value 10 to 26 is the size
            // key.
            for (int n = 2; n <= 16; ++n) {
                for (const QString &o : list("- A B")) {
                    add(join({code, w, QString::number(n), orEmpty(o)}), w.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("gripper")) {
        const QStringList sizes = window(list("10 12 16 20 25 32 40 50 64 80"), rng, 4);
        for (int b = 0; b < sizes.size(); ++b) {
            for (const QString &s : list("2 4 6 8 10 15 20 25")) {
                // The stroke per jaw lies between an eighth and half of the gripper's size.
                const int size = sizes[b].toInt();
                // Size 20 keeps strokes 4, 6, 8 and 10: stroke 2 fails since 16 < 20, and stroke
                // 15 fails since 30 > 20.
                if (s.toInt() * 8 < size || s.toInt() * 2 > size) {
                    continue;
                }
                for (const QString &o : list("A A-B G EX A-EX")) {
                    add(join({code, sizes[b], s, o}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("vacuum")) {
        for (const QString &n : list("05 07 10 14 20 30")) {
            for (const QString &h : list("H L E")) {
                for (const QString &o : list("P-I P-S T T-I Q")) {
                    // "05" and "07" keep their leading zero in the code, while the size key reads
                    // them as 5 and 7.
                    add(join({code, n, h, o}), n.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("suction")) {
        const QStringList diam = list("2 4 6 8 10 15 20 30 40 50 60 80 100");
        // Silicone (SI) is food grade and heat resistant; S food grade only, GT heat resistant only.
        QStringList materials = list("N S SI U GT");
        if (has(t, "food")) {
            // Food grade keeps "S" and "SI"; a high temperature series then keeps "SI" and "GT".
            // Both qualifiers leave "SI" alone.
            materials = materials.filter(QRegularExpression(QStringLiteral("^SI?$")));
        }
        if (has(t, "high_temp")) {
            materials = materials.filter(QRegularExpression(QStringLiteral("^(SI|GT)$")));
        }
        for (int d = 0; d < diam.size(); ++d) {
            for (const QString &m : materials) {
                for (const QString &o : list("- B F")) {
                    add(join({code, diam[d], m, orEmpty(o)}), d,
                        d < 3 && rng.chance(50) ? QStringLiteral("1;10") : QStringLiteral("1"));
                }
            }
        }
    } else if (grammar == QLatin1String("fitting") || grammar == QLatin1String("pz")) {
        const bool pz = grammar == QLatin1String("pz");
        // The pz family writes the short pipe threads ("1/8"), which fits reads as G threads. Inch
        // series take the NPT ports for both grammars.
        const QStringList threads = inch ? inchPorts
                                         : (pz ? list("M5 1/8 1/4 3/8 1/2")
                                               : window(list("M3 M5 M7 G1/8 G1/4 G3/8 G1/2 R1/8 R1/4 R3/8"), rng, 4));
        const QStringList tubes = inch ? list("1/8\" 5/32\" 1/4\" 5/16\" 3/8\" 1/2\"") : list("3 4 6 8 10 12 14 16");
        const QStringList opts = pz ? list("- I I-100 U") : list("- I U K");
        for (int tu = 0; tu < tubes.size(); ++tu) {
            for (const QString &th : threads) {
                // Drops thread and tube pairs that the threadsForTube table does not list, such as
                // M3 with a 6 mm tube.
                if (!fits(th, tubes[tu])) {
                    continue;
                }
                for (const QString &o : opts) {
                    const QString opt = orEmpty(o);
                    // fittingPack is drawn for every variant, even when "-100" then overrides its
                    // result, so the rng sequence does not depend on the option.
                    QString pack = fittingPack(th, rng);
                    if (opt.endsWith(QLatin1String("-100"))) {
                        pack = QStringLiteral("100");
                    }
                    add(join({code, th, tubes[tu], opt}), tu, pack);
                }
            }
        }
    } else if (grammar == QLatin1String("tubing")) {
        // od and id are paired by position ("6X4", "1/4\"X0.16\""), so each pair of lists must
        // keep the same length and order.
        const QStringList od = inch ? list("1/8\" 5/32\" 1/4\" 5/16\" 3/8\" 1/2\"") : list("3 4 6 8 10 12 16");
        const QStringList id =
            inch ? list("0.066\" 0.094\" 0.16\" 0.19\" 0.25\" 0.31\"") : list("2.1 2.6 4 5.7 7 8 11");
        for (int i = 0; i < od.size(); ++i) {
            for (const QString &c : list("BL SW RT NT GE GN SI")) {
                for (const QString &r : list("- 50 100")) {
                    // A reel length of 50 or 100 also becomes the packing unit; "-" means a single
                    // piece.
                    add(join({code, od[i] + QLatin1Char('X') + id[i], c, orEmpty(r)}), i,
                        r == QLatin1String("-") ? QStringLiteral("1") : r);
                }
            }
        }
    } else if (grammar == QLatin1String("silencer")) {
        const QStringList threads = inch ? inchPorts : list("M3 M5 M7 G1/8 G1/4 G3/8 G1/2 G3/4 G1");
        for (int th = 0; th < threads.size(); ++th) {
            for (const QString &o : list("- S B T SB")) {
                // About three in ten silencers draw a "1;3" packing unit; each draw happens per
                // variant.
                add(join({code, threads[th], orEmpty(o)}), th,
                    rng.chance(30) ? QStringLiteral("1;3") : QStringLiteral("1"));
            }
        }
    } else if (grammar == QLatin1String("sensor")) {
        // Cable, plug or a short cable with a plug, as the designation says.
        const QStringList connections = has(t, "cable")  ? list("K-2.5 K-5")
                                        : has(t, "plug") ? list("S-M8 S-M12 K-0.3-M8")
                                                         : list("K-2.5 K-5 K-0.3-M8 S-M8 S-M12");
        const QStringList leds = has(t, "led") ? list("LED") : list("- LED");
        const QStringList outputs = has(t, "iolink") ? list("PS-IO NS-IO") : list("PS NS PO NO");
        for (const QString &h : list("M8 M12 T C 5.5")) {
            for (const QString &o : outputs) {
                for (const QString &c : connections) {
                    for (const QString &l : leds) {
                        // Size key 0 for every sensor, so all variants of a series share one
                        // picture.
                        add(join({code, h, o, c, orEmpty(l)}), 0);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("psens")) {
        QStringList outputs = list("PNP NPN 2P AIU 2P-IO AIU-IO");
        if (has(t, "analogue")) {
            // The substring filters stack: "analogue" keeps AIU and AIU-IO, and "iolink" then
            // keeps AIU-IO only.
            outputs = outputs.filter(QStringLiteral("AIU"));
        }
        if (has(t, "iolink")) {
            outputs = outputs.filter(QStringLiteral("IO"));
        }
        for (const QString &r : list("V1 B2 B6 B10 B16 D1")) {
            for (const QString &th : list("G1/8 G1/4 M5 R1/8")) {
                for (const QString &o : outputs) {
                    add(join({code, r, th, o}), 0);
                }
            }
        }
    } else if (grammar == QLatin1String("cable")) {
        for (const QString &c : list("M8G3 M8G4 M12G4 M12G5 M8W3 M12W4 M12G8")) {
            for (const QString &len : list("0.5 1 2.5 5 10 15")) {
                for (const QString &m : list("PU PVC PUR")) {
                    // Without "led" the last part is empty and join drops it:
                    // "CODE-M8G3-K-0.5-PU".
                    add(join({code, c, QStringLiteral("K"), len, m, has(t, "led") ? QStringLiteral("LED") : QString()}),
                        0);
                }
            }
        }
    } else if (grammar == QLatin1String("service")) {
        // Each size of a service unit takes the ports that match its flow.
        const QStringList sizes = list("D MINI MIDI MAXI");
        // metric and imperial are indexed by the position in sizes, so both arrays must keep four
        // entries in the order of sizes. The metric ports are short pipe threads written without
        // "G".
        const std::array<const char *, 4> metric = {"1/8 1/4", "1/4 3/8", "3/8 1/2", "1/2 3/4 1"};
        const std::array<const char *, 4> imperial = {"1/8NPT 1/4NPT", "1/4NPT 3/8NPT", "3/8NPT 1/2NPT", "1/2NPT"};
        for (int s = 0; s < sizes.size(); ++s) {
            for (const QString &p :
                 list(inch ? imperial[static_cast<std::size_t>(s)] : metric[static_cast<std::size_t>(s)])) {
                for (const QString &o : list("- A E MPA A-E")) {
                    add(join({code, sizes[s], p, orEmpty(o)}), s);
                }
            }
        }
    } else if (grammar == QLatin1String("gauge")) {
        const std::array<std::pair<const char *, const char *>, 4> threadsOf = {
            {{"27", "M5 1/8"}, {"40", "1/8 1/4"}, {"50", "1/4"}, {"63", "1/4 1/2"}}};
        for (const auto &[d, threads] : threadsOf) {
            for (const QString &r : list("4 6 10 16 25")) {
                for (QString th : list(threads)) {
                    // An inch gauge drops M5 and writes the rest as NPT, so "1/8" becomes
                    // "1/8NPT". th is a copy for that reason.
                    if (inch) {
                        if (th == QLatin1String("M5")) {
                            continue;
                        }
                        th += QStringLiteral("NPT");
                    }
                    for (const QString &o : list("- EN U")) {
                        // The dial diameter itself, 27 to 63, is the size key.
                        add(join({code, QString::fromLatin1(d), r, th, orEmpty(o)}), QString::fromLatin1(d).toInt());
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("ballvalve")) {
        // Nominal size, pressure rating, body material and connection: threaded up to DN 50, flanged above.
        const QStringList bodies = has(t, "stainless") || has(t, "food") ? list("V4A") : list("V4A MS GG");
        for (const QString &dn : list("10 15 20 25 32 40 50 65 80 100")) {
            // DN 50 and below are threaded, at pressure rating 40, in G or NPT. Larger sizes are
            // flanged at 16. Brass (MS) is kept only for threaded sizes, cast iron (GG) only for
            // flanged ones, and stainless for both.
            const bool small = dn.toInt() <= 50;
            for (const QString &b : bodies) {
                if ((b == QLatin1String("MS") && !small) || (b == QLatin1String("GG") && small)) {
                    continue;
                }
                for (const QString &c : small ? list("G NPT") : list("FL")) {
                    add(join({code, dn, small ? QStringLiteral("40") : QStringLiteral("16"), b, c}), dn.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("butterfly")) {
        const QStringList bodies = has(t, "stainless") || has(t, "food") ? list("V4A") : list("GG V4A AL");
        // Food series keep EPDM only. The pressure rating is fixed at 16.
        const QStringList seals = has(t, "food") ? list("EPDM") : list("EPDM FKM NBR");
        for (const QString &dn : list("32 40 50 65 80 100 125 150 200")) {
            for (const QString &b : bodies) {
                for (const QString &s : seals) {
                    add(join({code, dn, QStringLiteral("16"), b, s}), dn.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("qtact")) {
        // Quarter turn actuators: torque size, swivel angle, double-acting (DA) or spring return (SR),
        // and the mounting flange that size carries.
        const QStringList actions =
            has(t, "double_acting") ? list("DA") : (has(t, "single_acting") ? list("SR") : list("DA SR"));
        // Each torque size carries its own flange; the index in this array is the size key.
        const std::array<std::pair<const char *, const char *>, 7> sizes = {{{"15", "F03"},
                                                                             {"30", "F04"},
                                                                             {"60", "F05"},
                                                                             {"120", "F07"},
                                                                             {"240", "F07"},
                                                                             {"480", "F10"},
                                                                             {"960", "F12"}}};
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            for (const QString &a : list("90 180")) {
                for (const QString &act : actions) {
                    add(join({code, QString::fromLatin1(sizes[s].first), a, act, QString::fromLatin1(sizes[s].second)}),
                        static_cast<int>(s));
                }
            }
        }
    } else if (grammar == QLatin1String("handling")) {
        for (const QString &ax : list("2D XZ YZ 3D XYZ")) {
            for (const QString &s : list("S M L XL")) {
                for (const QString &st : list("300 500 800 1000 1500 2000")) {
                    add(join({code, ax, s, st}), s.size());
                }
            }
        }
    } else if (grammar == QLatin1String("software")) {
        // Size key 0 for every edition, so all software variants share one picture.
        for (const QString &n : list("CONFIG SIZING CADLINK DRIVE VALVE ENERGY SIMU PLC ROBOT MOTION SAFE VISION")) {
            for (const QString &e : list("BASIC PRO NET 1Y 3Y")) {
                add(join({code, n, e}), 0);
            }
        }
    } else if (grammar == QLatin1String("accessory")) {
        // The metric list mixes bore sizes with metric threads. Commas inside "M10X1,25" stay,
        // since list splits on spaces only.
        const QStringList sizes = inch ? list("1/4-28 5/16-24 3/8-24 1/2-20 5/8-18")
                                       : list("8 10 12 16 20 25 32 40 50 63 80 100 125 M4 M5 M6 M8 M10X1,25 "
                                              "M12X1,25 M16X1,5 M20X1,5 M27X2");
        for (int s = 0; s < sizes.size(); ++s) {
            for (const QString &o : list("- R S V R-V")) {
                add(join({code, sizes[s], orEmpty(o)}), s);
            }
        }
    } else if (grammar == QLatin1String("sealkit")) {
        for (const QString &s : list("8 10 12 16 20 25 32 40 50 63 80 100 125")) {
            for (const QString &o : list("A B C PPV S2")) {
                // About one in seven seal kits draws a "1;5" packing unit, once per variant.
                add(join({code, s, o}), s.toInt(), rng.chance(15) ? QStringLiteral("1;5") : QStringLiteral("1"));
            }
        }
    } else if (grammar == QLatin1String("shock")) {
        // A shock absorber's thread bounds its stroke.
        const std::array<std::pair<const char *, const char *>, 7> strokesOf = {{{"M5", "4"},
                                                                                 {"M8", "5 8"},
                                                                                 {"M10", "8 10"},
                                                                                 {"M12", "10 12"},
                                                                                 {"M14", "12"},
                                                                                 {"M20", "20"},
                                                                                 {"M25", "25"}}};
        // Each thread carries its own stroke list, so M5 gets only stroke 4 and M8 gets 5 and 8.
        for (const auto &[thread, strokes] : strokesOf) {
            for (const QString &st : list(strokes)) {
                for (const QString &o : list("- P C")) {
                    add(join({code, QString::fromLatin1(thread), st, orEmpty(o)}), 0);
                }
            }
        }
    } else if (grammar == QLatin1String("plug")) {
        // A plug socket with LED or cable says so in its code.
        for (const QString &v : list("24DC 24DC/AC 230AC 110AC 12DC 48DC")) {
            // The bare voltage code exists only when the series demands neither LED nor cable.
            if (!has(t, "led") && !has(t, "cable")) {
                add(join({code, v}), 0);
            }
            for (const QString &o : list("LED K-2.5 K-5 LED-K-2.5 Z ZB")) {
                // "led" keeps the options containing "LED", and "cable" keeps those containing
                // "K". Both together keep only "LED-K-2.5". Neither keeps all six, besides the
                // bare code.
                if ((has(t, "led") && !o.contains(QLatin1String("LED"))) ||
                    (has(t, "cable") && !o.contains(QLatin1Char('K')))) {
                    continue;
                }
                add(join({code, v, o}), 0);
            }
        }
    }
    return out;
}

} // namespace catgen
