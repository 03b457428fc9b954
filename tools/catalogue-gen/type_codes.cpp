#include "type_codes.h"

#include <QStringList>

namespace catgen {

namespace {

const QString kGap = QStringLiteral("    ");

QStringList list(const char *items)
{
    return QString::fromUtf8(items).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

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
    const int n = static_cast<int>(all.size());
    const int count = std::min(n, rng.between(std::min(minCount, n), n));
    const int start = rng.below(n - count + 1);
    return all.mid(start, count);
}

QString fittingPack(const QString &thread, Rng &rng)
{
    if (thread == QLatin1String("M3") || thread == QLatin1String("M5")) {
        return rng.chance(60) ? QStringLiteral("50") : QStringLiteral("10");
    }
    const int r = rng.below(100);
    if (r < 65) {
        return QStringLiteral("10");
    }
    if (r < 75) {
        return QStringLiteral("1;10");
    }
    return QStringLiteral("1");
}

} // namespace

bool grammarAllowsGap(const QString &grammar)
{
    static const QStringList gapped = list("cyl mini axis muscle semirot");
    return gapped.contains(grammar);
}

std::vector<Variant> seriesVariants(const QString &grammar, const QString &code, bool gap, bool inch, Rng &rng)
{
    std::vector<Variant> out;
    auto add = [&out](const QString &type, int size, const QString &pack = QStringLiteral("1")) {
        out.push_back({type, pack, size});
    };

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
    } else if (grammar == QLatin1String("cyl") || grammar == QLatin1String("mini")) {
        const bool mini = grammar == QLatin1String("mini");
        const QStringList bores =
            window(mini ? list("4 6 8 10 12 16") : list("8 10 12 16 20 25 32 40 50 63 80 100 125"), rng, 4);
        const QStringList strokes = window(
            mini ? list("5 10 15 20 25 30 40 50 80") : list("10 25 40 50 80 100 125 160 200 250 320 400 500"), rng, 6);
        QStringList opts =
            mini ? list("A P-A PA-S6 P-A-KF") : list("P-A PPV-A PPS-A A PPV-A-S2 PPV-A-KF P-A-TT PPV-A-Q");
        opts = opts.mid(0, rng.between(2, static_cast<int>(opts.size())));
        for (int b = 0; b < bores.size(); ++b) {
            for (const QString &o : opts) {
                if (gap) {
                    add(join({code, bores[b], kGap, o}), b);
                    continue;
                }
                for (const QString &s : strokes) {
                    add(join({code, bores[b], s, o}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("semirot")) {
        const QStringList sizes = window(list("6 8 10 12 16 20 25 32 40 50 63"), rng, 4);
        for (int b = 0; b < sizes.size(); ++b) {
            for (const QString &o : list("P-A PPV-A P-A-TS")) {
                if (gap) {
                    add(join({code, sizes[b], kGap, o}), b);
                    continue;
                }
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
                    add(join({code, diam[d], len + QLatin1Char('N'), o}), d);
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
                    add(join({code, sizes[b], len, o}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("ecyl")) {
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
                    add(join({code, frames[b], v, o == QLatin1String("-") ? QString() : o}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("ctrl")) {
        for (const QString &s : list("1 2 3 4 5")) {
            for (const QString &c : list("C2 C5 C10 P1 P3 P6")) {
                for (const QString &b : list("EC EP PN IO CO")) {
                    add(join({code, s, c, b}), s.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("valve")) {
        const QStringList ports =
            inch ? list("1/8NPT 1/4NPT 3/8NPT 1/2NPT") : window(list("M5 M7 1/8 1/4 3/8 1/2 G1/8 G1/4"), rng, 3);
        const QStringList functions = list("5/2 5/3G 5/3E 5/3B 3/2NC 3/2NO 2x3/2");
        const QStringList volts = list("24DC 230AC 110AC 24DC/AC 12DC");
        for (int p = 0; p < ports.size(); ++p) {
            for (const QString &f : functions) {
                for (const QString &v : volts) {
                    add(join({code, f, ports[p], v}), p);
                }
            }
        }
    } else if (grammar == QLatin1String("vterm")) {
        const QStringList stations = list("4 6 8 10 12 16 20 24");
        for (int s = 0; s < stations.size(); ++s) {
            for (const QString &bus : list("FB13 FB14 FB32 IO MP EC")) {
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
                    add(join({code, QStringLiteral("TM-HXE"), st, w, o == QLatin1String("-") ? QString() : o}),
                        st.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("manifold")) {
        for (const QString &w : list("10 14 18 26")) {
            for (int n = 2; n <= 16; ++n) {
                for (const QString &o : list("- A B")) {
                    add(join({code, w, QString::number(n), o == QLatin1String("-") ? QString() : o}), w.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("gripper")) {
        const QStringList sizes = window(list("10 12 16 20 25 32 40 50 64 80"), rng, 4);
        for (int b = 0; b < sizes.size(); ++b) {
            for (const QString &s : list("2 4 6 8 10 15 20 25")) {
                for (const QString &o : list("A A-B G EX A-EX")) {
                    add(join({code, sizes[b], s, o}), b);
                }
            }
        }
    } else if (grammar == QLatin1String("vacuum")) {
        for (const QString &n : list("05 07 10 14 20 30")) {
            for (const QString &h : list("H L E")) {
                for (const QString &o : list("P-I P-S T T-I Q")) {
                    add(join({code, n, h, o}), n.toInt());
                }
            }
        }
    } else if (grammar == QLatin1String("suction")) {
        const QStringList diam = list("2 4 6 8 10 15 20 30 40 50 60 80 100");
        for (int d = 0; d < diam.size(); ++d) {
            for (const QString &m : list("N S SI U GT")) {
                for (const QString &o : list("- B F")) {
                    add(join({code, diam[d], m, o == QLatin1String("-") ? QString() : o}), d,
                        d < 3 && rng.chance(50) ? QStringLiteral("1;10") : QStringLiteral("1"));
                }
            }
        }
    } else if (grammar == QLatin1String("fitting") || grammar == QLatin1String("pz")) {
        const bool pz = grammar == QLatin1String("pz");
        const QStringList threads = inch ? list("1/8 1/4 3/8 1/2")
                                         : (pz ? list("M5 1/8 1/4 3/8 1/2")
                                               : window(list("M3 M5 M7 G1/8 G1/4 G3/8 G1/2 R1/8 R1/4 R3/8"), rng, 4));
        const QStringList tubes = inch ? list("1/8\" 5/32\" 1/4\" 5/16\" 3/8\" 1/2\"") : list("3 4 6 8 10 12 14 16");
        const QStringList opts = pz ? list("- I I-100 U") : list("- I U K");
        for (int t = 0; t < tubes.size(); ++t) {
            for (const QString &th : threads) {
                for (const QString &o : opts) {
                    const QString opt = o == QLatin1String("-") ? QString() : o;
                    QString pack = fittingPack(th, rng);
                    if (opt.endsWith(QLatin1String("-100"))) {
                        pack = QStringLiteral("100");
                    }
                    add(join({code, th, tubes[t], opt}), t, pack);
                }
            }
        }
    } else if (grammar == QLatin1String("tubing")) {
        const QStringList od = inch ? list("1/8\" 5/32\" 1/4\" 5/16\" 3/8\" 1/2\"") : list("3 4 6 8 10 12 16");
        const QStringList id =
            inch ? list("0.066\" 0.094\" 0.16\" 0.19\" 0.25\" 0.31\"") : list("2.1 2.6 4 5.7 7 8 11");
        for (int i = 0; i < od.size(); ++i) {
            for (const QString &c : list("BL SW RT NT GE GN SI")) {
                for (const QString &r : list("- 50 100")) {
                    add(join({code, od[i] + QLatin1Char('X') + id[i], c, r == QLatin1String("-") ? QString() : r}), i,
                        r == QLatin1String("-") ? QStringLiteral("1") : r);
                }
            }
        }
    } else if (grammar == QLatin1String("silencer")) {
        const QStringList threads = inch ? list("1/8NPT 1/4NPT 3/8NPT 1/2NPT") : list("M3 M5 M7 1/8 1/4 3/8 1/2 3/4 1");
        for (int t = 0; t < threads.size(); ++t) {
            for (const QString &o : list("- S B T SB")) {
                add(join({code, threads[t], o == QLatin1String("-") ? QString() : o}), t,
                    rng.chance(30) ? QStringLiteral("1;3") : QStringLiteral("1"));
            }
        }
    } else if (grammar == QLatin1String("sensor")) {
        for (const QString &h : list("M8 M12 T C 5.5")) {
            for (const QString &o : list("PS NS PO NO")) {
                for (const QString &c : list("K-2.5 K-5 K-0.3-M8 S-M8 S-M12")) {
                    for (const QString &l : list("- LED")) {
                        add(join({code, h, o, c, l == QLatin1String("-") ? QString() : l}), 0);
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("psens")) {
        for (const QString &r : list("V1 B2 B6 B10 B16 D1")) {
            for (const QString &t : list("G1/8 G1/4 M5 R1/8")) {
                for (const QString &o : list("PNP NPN 2P AIU 2P-IO")) {
                    add(join({code, r, t, o}), 0);
                }
            }
        }
    } else if (grammar == QLatin1String("cable")) {
        for (const QString &c : list("M8G3 M8G4 M12G4 M12G5 M8W3 M12W4 M12G8")) {
            for (const QString &len : list("0.5 1 2.5 5 10 15")) {
                for (const QString &m : list("PU PVC PUR")) {
                    add(join({code, c, QStringLiteral("K"), len, m}), 0);
                }
            }
        }
    } else if (grammar == QLatin1String("service")) {
        const QStringList sizes = list("D MINI MIDI MAXI");
        const QStringList ports = inch ? list("1/8NPT 1/4NPT 3/8NPT 1/2NPT") : list("1/8 1/4 3/8 1/2 3/4 1");
        for (int s = 0; s < sizes.size(); ++s) {
            for (const QString &p : ports) {
                for (const QString &o : list("- A E MPA A-E")) {
                    add(join({code, sizes[s], p, o == QLatin1String("-") ? QString() : o}), s);
                }
            }
        }
    } else if (grammar == QLatin1String("gauge")) {
        for (const QString &d : list("27 40 50 63")) {
            for (const QString &r : list("4 6 10 16 25")) {
                for (const QString &t : list("1/8 1/4 M5")) {
                    for (const QString &o : list("- EN U")) {
                        add(join({code, d, r, t, o == QLatin1String("-") ? QString() : o}), d.toInt());
                    }
                }
            }
        }
    } else if (grammar == QLatin1String("process")) {
        for (const QString &dn : list("10 15 20 25 32 40 50 65 80 100")) {
            for (const QString &pn : list("16 40")) {
                for (const QString &m : list("V4A MS GG")) {
                    for (const QString &a : list("DA SR")) {
                        add(join({code, dn, pn, m, a}), dn.toInt());
                    }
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
        for (const QString &n : list("CONFIG SIZING CADLINK DRIVE VALVE ENERGY SIMU PLC ROBOT MOTION SAFE VISION")) {
            for (const QString &e : list("BASIC PRO NET 1Y 3Y")) {
                add(join({code, n, e}), 0);
            }
        }
    } else if (grammar == QLatin1String("accessory")) {
        const QStringList sizes = inch ? list("1/4-28 5/16-24 3/8-24 1/2-20 5/8-18")
                                       : list("8 10 12 16 20 25 32 40 50 63 80 100 125 M4 M5 M6 M8 M10X1,25 "
                                              "M12X1,25 M16X1,5 M20X1,5 M27X2");
        for (int s = 0; s < sizes.size(); ++s) {
            for (const QString &o : list("- R S V R-V")) {
                add(join({code, sizes[s], o == QLatin1String("-") ? QString() : o}), s);
            }
        }
    } else if (grammar == QLatin1String("sealkit")) {
        for (const QString &s : list("8 10 12 16 20 25 32 40 50 63 80 100 125")) {
            for (const QString &o : list("A B C PPV S2")) {
                add(join({code, s, o}), s.toInt(), rng.chance(15) ? QStringLiteral("1;5") : QStringLiteral("1"));
            }
        }
    } else if (grammar == QLatin1String("shock")) {
        for (const QString &s : list("M5 M8 M10 M12 M14 M20 M25")) {
            for (const QString &st : list("4 5 8 10 12 20 25")) {
                for (const QString &o : list("- P C")) {
                    add(join({code, s, st, o == QLatin1String("-") ? QString() : o}), 0);
                }
            }
        }
    } else if (grammar == QLatin1String("plug")) {
        for (const QString &v : list("24DC 24DC/AC 230AC 110AC 12DC 48DC")) {
            add(join({code, v}), 0);
            for (const QString &o : list("LED K-2.5 K-5 LED-K-2.5 Z ZB")) {
                add(join({code, v, o}), 0);
            }
        }
    }
    return out;
}

} // namespace catgen
