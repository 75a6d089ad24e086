# The demo's post: the path of a user-defined operation as an NC program in
# a plain G-code dialect (RS274NGC, as LinuxCNC's interpreter reads it) for a
# three-axis mill.  The host sets each event's mom_ variables and calls the
# procedure of the event; MOM_output_literal writes a line.  At the end a
# user routine (examples/cam/post_routine.c) reads the extent the post kept
# and answers with an array and associative elements, which the post prints.
#
# What the program does is what the path says, or the post fails (a Tcl
# error: the run writes no program):
# - a safe start block in the part's units (mom_part_unit, MM or IN), with
#   absolute distances, the XY plane and no compensation, length offset,
#   canned cycle or inverse-time feed left from before;
# - a rapid is a motion of type 1, or of type 0 on a line without a feed;
#   every other motion cuts, at its own feed (feed unit 0 mm/min, 1 in/min)
#   or else at the feed the path last set (a feed-rate event, in mm/min, or
#   an earlier cut's); a cut with neither fails;
# - an arc is written in the plane its axis is normal to (G17, G18, G19 with
#   I J, I K, J K), its direction (1 counter-clockwise about the axis, else
#   clockwise) seen from the plane's positive axis, and its sweep as the
#   interpreter measures it (in the XZ plane from Z towards X): the turn it
#   makes from its written start about its written centre to its written
#   end, with P for more turns; an arc the interpreter would make a full
#   turn of while the path sweeps less than its resolution is a line;
# - a helix (a pitch above 0 and a rise along its axis) makes the turns its
#   rise over its pitch gives: P<n> where that is more than one (n counts
#   the turn it ends in); a helix whose ends its pitch cannot join, or with
#   a pitch below 0, fails;
# - every tool change states its length offset: the register given, else
#   the tool's number, G49 for tool 0; the control stops the spindle at the
#   change, and compensation cannot stay on through it (G40 before it), so
#   the program restores what the path still has on: the spindle at its
#   speed and direction and the coolant before the next motion or dwell,
#   compensation before the next motion, on the same side with the new
#   tool's register (its number as D; without D where the path gave none)
#   and with a lead-in of its own (below); what is restored is optional
#   (block delete) only where the change itself is;
# - the lead-in of compensation restored after a tool change runs at the
#   height the path changed the tool at (a path changes tools clear of the
#   stock): a rapid, compensation off, to a point behind the next motion's
#   start, then compensation on and a rapid to that start, longer than the
#   new tool's radius (its radius and at least as much again, 1 mm at
#   least), along the direction the next motion leaves it in, or for a
#   motion along the tool axis the direction the path last moved in under
#   compensation; the tool then stands where the path's compensated motion
#   begins, and the motion follows as the path has it.  A change the path
#   made where it cut last (no rapid away first), and a tool whose
#   diameter the path does not give (no lead-in is known to be longer than
#   its radius), fail there; where the path had turned compensation on and
#   not yet moved across the tool axis, the path's own next motion is its
#   lead-in, and must be straight;
# - no block the interpreter refuses in its modal state: an arc right after
#   compensation is turned off, and an arc outside the XY plane while it is
#   on, fail (naming the motion); compensation is turned on in the XY plane;
# - spindle direction 0 clockwise (M03), 1 counter-clockwise (M04); coolant
#   0 or 1 flood (M08), 2 mist (M07); dwell unit 0 seconds, 1 turns of the
#   spindle; cutter compensation mode 0 off (G40), mode 1 side 1 left (G41),
#   side 2 right (G42), its register as D;
# - events it has no line for (a tool axis off +Z, through coolant, ...)
#   fail; the host fails the run for an event that acts on the machine and
#   has no procedure here.

proc MOM_start_of_program {} {
    set ::seq 0
    set ::feed 0
    set ::last_f ""
    set ::spindle ""
    set ::speed 0
    set ::skip 0
    set ::plane G17
    set ::cutcom G40
    set ::cutcom_d ""
    set ::coolant ""
    set ::tool 0
    set ::radius 0
    set ::motion 0
    set ::after_g40 0
    set ::lead_in 0
    # The direction {x y} the path last moved in across the tool axis since
    # compensation was turned on ("" none yet).
    set ::comp_heading ""
    set ::cut_last 0
    array set ::restore {spindle 0 coolant 0 cutcom "" heading "" cut 0 skip 0}
    catch {unset ::start}
    array unset ::demo_extent
    switch -- $::mom_part_unit {
        MM { set ::unit G21; set ::digits 3; set ::per_mm 1.0 }
        IN { set ::unit G20; set ::digits 4; set ::per_mm [expr {1.0 / 25.4}] }
        default { error "the part's unit $::mom_part_unit cannot be written" }
    }
    MOM_output_literal "%"
    MOM_output_literal "O0001 (CONTOUR)"
    emit "$::unit G90 G17 G40 G49 G80 G94"
}

proc emit {text} {
    incr ::seq 10
    MOM_output_literal [format "%sN%04d %s" [expr {$::skip ? "/" : ""}] $::seq $text]
}

# A number in the program's resolution, refused when it is none.
proc num {v {digits ""}} {
    if {$digits eq ""} { set digits $::digits }
    if {[catch {expr {abs($v) < 1e9}} ok] || !$ok} { error "the value $v cannot be written" }
    set t [format "%.*f" $digits $v]
    if {[regexp {^-0\.?0*$} $t]} { set t [string range $t 1 end] }
    return $t
}

# A number without trailing zeros (feeds, speeds, times).
proc short {v} {
    set t [num $v 4]
    if {[string first . $t] >= 0} { set t [string trimright [string trimright $t 0] .] }
    return $t
}

# A comment of the event's text, when it has one: parentheses and control
# characters would end or break it.
proc comment {text} {
    set t [string trim [regsub -all {[()\x00-\x1f\x7f]} $text " "]]
    return [expr {$t eq "" ? "" : " ($t)"}]
}

proc xyz {p} {
    return "X[num [lindex $p 0]] Y[num [lindex $p 1]] Z[num [lindex $p 2]]"
}

proc MOM_tool_change {} {
    set n $::mom_tool_number
    # Compensation belongs to the tool going out (a control changes no tool
    # under it): off before the change, on again after it.
    if {$::cutcom ne "G40"} {
        set ::restore(cutcom) $::cutcom
        set ::restore(heading) $::comp_heading
        set ::restore(cut) $::cut_last
        set ::cutcom G40
        set ::after_g40 1
        emit "G40"
    }
    emit "T$n M06[comment $::mom_text]"
    set ::tool $n
    # Its radius, 0 where the path gives none.
    if {[catch {expr {$::mom_diameter > 0 && $::mom_diameter < 1e9 ? $::mom_diameter / 2.0 : 0}} ::radius]} {
        set ::radius 0
    }
    # What the change takes is restored as optional as the change is.
    set ::restore(skip) $::skip
    if {$::mom_adjust_given} {
        set h $::mom_adjust_register
        if {$h < 0} { error "tool $n: no length register $h" }
        emit [expr {$h == 0 ? "G49" : "G43 H$h"}]
    } else {
        emit [expr {$n > 0 ? "G43 H$n" : "G49"}]
    }
    # The change stops the spindle; the path has not.
    if {$::spindle ne ""} { set ::restore(spindle) 1 }
    if {$::coolant ne ""} { set ::restore(coolant) 1 }
}

# What a tool change took and the path still has on, before the next
# motion or dwell: spindle, then coolant; before the next motion also
# compensation (restore_cutcom).  Never optional unless the change was.
proc restore {} {
    set skip $::skip
    set ::skip $::restore(skip)
    if {$::restore(spindle)} {
        emit [expr {$::speed > 0 ? "S[short $::speed] $::spindle" : $::spindle}]
    }
    if {$::restore(coolant)} { emit $::coolant }
    set ::skip $skip
    array set ::restore {spindle 0 coolant 0}
}

# Compensation after a tool change, with its own lead-in to the start of
# the motion about to be written (whose direction across the tool axis at
# its start is `leaves`, "" for none): see the head of this file.
proc restore_cutcom {leaves} {
    if {$::restore(cutcom) eq ""} return
    set skip $::skip
    set ::skip $::restore(skip)
    set ::cutcom $::restore(cutcom)
    set d [expr {$::cutcom_d ne "" && $::tool > 0 ? " D$::tool" : ""}]
    set u [expr {$leaves ne "" ? $leaves : $::restore(heading)}]
    if {$::restore(heading) eq "" || ![info exists ::start]} {
        # The path has not made its own lead-in yet: its next motion is it.
        emit "[in_xy]$::cutcom$d"
        set ::lead_in 1
    } else {
        if {$::restore(cut)} {
            error "motion $::motion: compensation restored after a tool change where the path cut last (its lead-in runs at the height of the change, which a path reaches with a rapid)"
        }
        if {$::tool > 0 && !($::radius > 0)} {
            error "motion $::motion: compensation restored after the change to tool $::tool, whose diameter the path does not give (its lead-in must be longer than the tool's radius)"
        }
        set length [expr {$::radius + ($::radius > $::per_mm ? $::radius : $::per_mm)}]
        lassign $::start x y z
        lassign $u ux uy
        emit "G00 [xyz [list [expr {$x - $length * $ux}] [expr {$y - $length * $uy}] $z]] (LEAD-IN)"
        emit "[in_xy]$::cutcom$d"
        emit "G00 [xyz $::start] (LEAD-IN)"
        set ::comp_heading $u
    }
    set ::after_g40 0
    set ::skip $skip
    array set ::restore {cutcom "" heading "" cut 0}
}

# Compensation is turned on in the XY plane: "G17 " when another is active.
proc in_xy {} {
    if {$::plane eq "G17"} { return "" }
    set ::plane G17
    return "G17 "
}

proc MOM_tool_length_comp {} {
    set h $::mom_number
    emit "[expr {$h > 0 ? "G43 H$h" : "G49"}][comment $::mom_text]"
}

proc MOM_spindle_on {} {
    switch -- $::mom_direction {
        0 { set m M03 }
        1 { set m M04 }
        default { error "spindle direction $::mom_direction cannot be written" }
    }
    if {$::mom_speed_mode != 0} { error "spindle speed mode $::mom_speed_mode cannot be written (revolutions a minute only)" }
    set s ""
    if {$::mom_speed_given} {
        set ::speed $::mom_speed
        set s "S[short $::mom_speed] "
    }
    set range [expr {$::mom_range_given ? [comment "RANGE $::mom_range"] : ""}]
    set ::spindle $m
    set ::restore(spindle) 0
    emit "$s$m$range[comment $::mom_text]"
}

proc MOM_spindle_reverse {} {
    switch -- $::spindle {
        M03 { set ::spindle M04 }
        M04 { set ::spindle M03 }
        default { error "spindle reverse with the spindle stopped" }
    }
    set ::restore(spindle) 0
    emit "$::spindle[comment $::mom_text]"
}

proc MOM_spindle_off {} {
    set ::spindle ""
    set ::restore(spindle) 0
    emit "M05[comment $::mom_text]"
}

proc MOM_coolant_on {} {
    switch -- $::mom_coolant {
        0 - 1 { set m M08 }
        2 { set m M07 }
        default { error "coolant $::mom_coolant (through the tool) has no code in this dialect" }
    }
    set ::coolant $m
    set ::restore(coolant) 0
    emit "$m[comment $::mom_text]"
}

proc MOM_coolant_off {} {
    set ::coolant ""
    set ::restore(coolant) 0
    emit "M09[comment $::mom_text]"
}
proc MOM_op_stop {} { emit "M01[comment $::mom_text]" }
proc MOM_stop {} { emit "M00[comment $::mom_text]" }
proc MOM_op_skip_on {} { set ::skip 1 }
proc MOM_op_skip_off {} { set ::skip 0 }

proc MOM_dwell {} {
    restore
    set d $::mom_duration
    if {$::mom_unit == 1} {
        if {$::spindle eq "" || !($::speed > 0)} { error "a dwell of $d turns with the spindle stopped" }
        set d [expr {$d * 60.0 / $::speed}]
    } elseif {$::mom_unit != 0} {
        error "dwell unit $::mom_unit cannot be written"
    }
    emit "G04 P[short $d][comment $::mom_text]"
}

proc MOM_cutcom {} {
    if {$::mom_plane_given && $::mom_plane != 0} { error "cutter compensation in plane $::mom_plane cannot be written" }
    set d [expr {$::mom_register_given ? " D$::mom_register_number" : ""}]
    switch -- $::mom_mode,$::mom_side {
        0,0 - 0,1 - 0,2 - 0,3 { set g G40 }
        1,1 { set g G41 }
        1,2 { set g G42 }
        default { error "cutter compensation mode $::mom_mode side $::mom_side cannot be written" }
    }
    # The path states compensation itself: nothing of it to restore.
    array set ::restore {cutcom "" heading "" cut 0}
    set ::lead_in 0
    if {$g eq "G40"} {
        if {$::cutcom ne "G40"} { set ::after_g40 1 }
        set ::cutcom G40
        emit "G40[comment $::mom_text]"
        return
    }
    # The other side is taken from compensation off.
    if {$::cutcom ne "G40"} { emit "G40" }
    set ::cutcom $g
    set ::cutcom_d $d
    set ::comp_heading ""
    set ::after_g40 0
    emit "[in_xy]$g$d[comment $::mom_text]"
}

proc MOM_fedrat {} {
    if {[catch {expr {$::mom_value > 0 && $::mom_value < 1e9}} ok] || !$ok} {
        error "feed rate $::mom_value cannot be written"
    }
    set ::feed $::mom_value
}

proc MOM_text {} { MOM_output_literal [string trimleft [comment $::mom_text]] }
proc MOM_pprint {} { MOM_text }
proc MOM_opmessage {} {
    set t [string trim [regsub -all {[()\x00-\x1f\x7f]} $::mom_text " "]]
    emit "(MSG,$t)"
}

# The F word of a cut: its own feed, else the feed the path last set.
proc feed {} {
    set f $::mom_feed_rate
    if {[catch {expr {$f > 0}} own]} { error "feed rate $f cannot be written" }
    if {$own} {
        switch -- $::mom_feed_unit {
            0 { set ::feed $f }
            1 { set ::feed [expr {$f * 25.4}] }
            default { error "feed unit $::mom_feed_unit cannot be written" }
        }
    } elseif {!($::feed > 0)} {
        error "a cut (motion type $::mom_motion_type) has no feed rate, and no feed was set before it"
    }
    set word "F[short [expr {$::feed * $::per_mm}]]"
    if {$word eq $::last_f} { return "" }
    set ::last_f $word
    return " $word"
}

# Keeps the extent of the cutting moves: x min, x max, y min, y max.
proc extend {} {
    set x $::mom_position(0)
    set y $::mom_position(1)
    if {![info exists ::demo_extent(0)]} {
        array set ::demo_extent [list 0 $x 1 $x 2 $y 3 $y]
        return
    }
    if {$x < $::demo_extent(0)} { set ::demo_extent(0) $x }
    if {$x > $::demo_extent(1)} { set ::demo_extent(1) $x }
    if {$y < $::demo_extent(2)} { set ::demo_extent(2) $y }
    if {$y > $::demo_extent(3)} { set ::demo_extent(3) $y }
}

# The plane an arc's axis is normal to: its G code, the indices of its two
# axes in the interpreter's order (a turn from the first towards the
# second is counter-clockwise seen from the plane's positive axis: X to Y,
# Z to X, Y to Z) and of its normal, and 1 when the arc's axis points along
# the normal, else -1.
proc arc_plane {} {
    set a [list $::mom_arc_axis(0) $::mom_arc_axis(1) $::mom_arc_axis(2)]
    set n [expr {sqrt([lindex $a 0] ** 2 + [lindex $a 1] ** 2 + [lindex $a 2] ** 2)}]
    if {!($n > 0)} { error "an arc without an axis" }
    foreach {k g f s} {2 G17 0 1 1 G18 2 0 0 G19 1 2} {
        set c [expr {[lindex $a $k] / $n}]
        if {abs(abs($c) - 1.0) < 1e-9} { return [list $g $f $s $k [expr {$c > 0 ? 1 : -1}]] }
    }
    error "an arc about ([join $a {, }]) lies in no plane of the machine's axes"
}

# Whether the arc turns counter-clockwise seen from its plane's positive
# axis (G03), its axis pointing along (`sign` 1) or against (-1) it.
proc arc_ccw {sign} {
    switch -- $::mom_arc_direction {
        1 { set about_axis 1 }
        0 - 2 { set about_axis -1 }
        default { error "arc direction $::mom_arc_direction cannot be written" }
    }
    return [expr {$about_axis * $sign > 0}]
}

# The turn from (us, vs) to (ue, ve), counter-clockwise (`ccw`) or not, in
# (0, 2 pi]: directions that meet are a full turn.
proc turn {us vs ue ve ccw} {
    set t [expr {atan2($us * $ve - $vs * $ue, $us * $ue + $vs * $ve)}]
    if {!$ccw} { set t [expr {-$t}] }
    if {$t <= 1e-12} { set t [expr {$t + 2 * acos(-1)}] }
    return $t
}

proc swept {sweep written} {
    set deg [expr {180 / acos(-1)}]
    return [format "motion %d: an arc of %.6g degrees whose written ends and centre make %.6g degrees" \
        $::motion [expr {$sweep * $deg}] [expr {$written * $deg}]]
}

proc arc {start end} {
    lassign [arc_plane] g f s k sign
    set ccw [arc_ccw $sign]
    set c [list $::mom_arc_center(0) $::mom_arc_center(1) $::mom_arc_center(2)]
    set us [expr {[lindex $start $f] - [lindex $c $f]}]
    set vs [expr {[lindex $start $s] - [lindex $c $s]}]
    set ue [expr {[lindex $end $f] - [lindex $c $f]}]
    set ve [expr {[lindex $end $s] - [lindex $c $s]}]
    set r1 [expr {hypot($us, $vs)}]
    set r2 [expr {hypot($ue, $ve)}]
    set res [expr {10.0 ** -$::digits}]
    set pi [expr {acos(-1)}]
    if {abs($r1 - $r2) > 5 * $res} {
        error "the arc's ends are [num $r1] and [num $r2] from its centre"
    }
    # The sweep the path means, from start to end in the arc's direction
    # (ends that meet: a full turn).
    set sweep [turn $us $vs $ue $ve $ccw]
    # A helix: the whole turns its rise over its pitch adds.
    set pitch $::mom_helix_pitch
    set rise [expr {[lindex $end $k] - [lindex $start $k]}]
    if {[catch {expr {$pitch > 0 && $pitch < 1e9}} helix]} { error "motion $::motion: a helix pitch of $pitch cannot be written" }
    if {$pitch < 0} { error "motion $::motion: a helix pitch of $pitch cannot be written (a pitch is above 0)" }
    if {$helix && abs($rise) >= $res} {
        set want [expr {2 * $pi * abs($rise) / $pitch}]
        set turns [expr {round(($want - $sweep) / (2 * $pi))}]
        set total [expr {$sweep + 2 * $pi * $turns}]
        if {$turns < 0 || $turns > 10000 || abs($want - $total) * $r1 > 5 * $res} {
            error [format "motion %d: a helix rising %s at a pitch of %s makes %.4g turns, which its ends do not allow" \
                $::motion [num $rise] [num $pitch] [expr {$want / (2 * $pi)}]]
        }
        set sweep $total
    }
    if {$r1 < $res} { error "an arc of radius [num $r1] cannot be written" }
    # What the interpreter turns: from the written start about the written
    # centre (the start and the centre words) to the written end, P - 1
    # more turns.
    set cf [num [expr {-$us}]]
    set cs [num [expr {-$vs}]]
    set written [turn [expr {-$cf}] [expr {-$cs}] \
        [expr {[num [lindex $end $f]] - [num [lindex $start $f]] - $cf}] \
        [expr {[num [lindex $end $s]] - [num [lindex $start $s]] - $cs}] $ccw]
    set p [expr {round(($sweep - $written) / (2 * $pi)) + 1}]
    if {$p < 1} {
        # The interpreter would turn a whole turn where the path sweeps
        # less than the resolution: the chord is the arc.
        if {$sweep > $pi || $r1 * (1 - cos($sweep / 2)) > $res} { error [swept $sweep $written] }
        return "G01 [xyz $end]"
    }
    if {abs($sweep - $written - 2 * $pi * ($p - 1)) * $r1 > 5 * $res} { error [swept $sweep $written] }
    if {$::cutcom ne "G40" && $g ne "G17"} {
        error "motion $::motion: an arc in the plane of $g while cutter compensation is on (the interpreter changes no plane under it)"
    }
    # The centre words in the order of their axes: I (X), J (Y), K (Z).
    set centre [dict create $f $cf $s $cs]
    set words "[expr {$ccw ? "G03" : "G02"}] [xyz $end]"
    foreach axis [lsort -integer [dict keys $centre]] {
        append words " [string index IJK $axis][dict get $centre $axis]"
    }
    if {$p > 1} { append words " P$p" }
    if {$g ne $::plane} {
        set ::plane $g
        set words "$g $words"
    }
    return $words
}

# The unit direction {x y} across the tool axis in which the motion now
# posted leaves `from` (`at` 0) or comes to `end` (1): an arc in the XY
# plane along its tangent there, any other motion along its chord; "" where
# it moves less than the resolution across the axis.
proc across {from end at} {
    set res [expr {10.0 ** -$::digits}]
    if {$::mom_arc_radius > 0} {
        lassign [arc_plane] g f s k sign
        if {$g eq "G17"} {
            set p [expr {$at ? $end : $from}]
            set rx [expr {[lindex $p 0] - $::mom_arc_center(0)}]
            set ry [expr {[lindex $p 1] - $::mom_arc_center(1)}]
            set r [expr {hypot($rx, $ry)}]
            if {!($r >= $res)} { return "" }
            return [expr {[arc_ccw $sign] ? [list [expr {-$ry / $r}] [expr {$rx / $r}]] : [list [expr {$ry / $r}] [expr {-$rx / $r}]]}]
        }
    }
    set dx [expr {[lindex $end 0] - [lindex $from 0]}]
    set dy [expr {[lindex $end 1] - [lindex $from 1]}]
    set l [expr {hypot($dx, $dy)}]
    if {!($l >= $res)} { return "" }
    return [list [expr {$dx / $l}] [expr {$dy / $l}]]
}

proc MOM_motion {} {
    incr ::motion
    restore
    set a [list $::mom_tool_axis(0) $::mom_tool_axis(1) $::mom_tool_axis(2)]
    if {[lindex $a 0] != 0 || [lindex $a 1] != 0 || [lindex $a 2] < 0} {
        error "a tool axis of ([join $a {, }]) needs a multi-axis machine"
    }
    set end [list $::mom_position(0) $::mom_position(1) $::mom_position(2)]
    set is_arc [expr {$::mom_arc_radius > 0}]
    set own [expr {$::mom_feed_rate > 0}]
    if {$::restore(cutcom) ne ""} {
        restore_cutcom [expr {[info exists ::start] ? [across $::start $end 0] : ""}]
    }
    set ::cut_last 0
    if {$::mom_motion_type == 1 || ($::mom_motion_type == 0 && !$is_arc && !$own)} {
        if {$is_arc} { error "a rapid arc cannot be written" }
        emit "G00 [xyz $end]"
    } else {
        set ::cut_last 1
        if {$is_arc && ![info exists ::start]} { error "an arc with no motion before it has no start" }
        if {$is_arc && $::after_g40} {
            error "motion $::motion: an arc right after cutter compensation is turned off (the interpreter needs a straight move there)"
        }
        if {$is_arc && $::lead_in} {
            error "motion $::motion: an arc as the lead-in of cutter compensation restored after a tool change (it must be straight)"
        }
        set f [feed]
        set words [expr {$is_arc ? [arc $::start $end] : "G01 [xyz $end]"}]
        emit "$words$f"
        extend
    }
    # Under compensation, the direction the interpreter's next corner turns from.
    if {$::cutcom ne "G40" && [info exists ::start]} {
        set h [across $::start $end 1]
        if {$h ne ""} { set ::comp_heading $h }
    }
    set ::start $end
    set ::after_g40 0
    set ::lead_in 0
}

proc MOM_end_of_program {} {
    if {[info exists ::demo_extent(0)]} {
        MOM_run_user_routine libzy_post_routines.so zy_demo_post_summary
        MOM_output_literal [format "(SIZE %g X %g, AREA %.1f, %s)" $::demo_size(0) $::demo_size(1) \
            $::demo_info(area) $::demo_info(check)]
    }
    emit "M30"
    MOM_output_literal "%"
}
